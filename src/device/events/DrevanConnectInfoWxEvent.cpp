/*
 * Supplies the wxWidgets run-time class information that the event's class declares.
 */
#include "device/events/DrevanConnectInfoWxEvent.h"

wxIMPLEMENT_ABSTRACT_CLASS(DrevanConnectInfoWxEvent, wxThreadEvent);
