/*
 * Gives the event wxWidgets class information, without creation by class name.
 */
#include "device/DrevanConnectInfoWxEvent.h"

wxIMPLEMENT_ABSTRACT_CLASS(DrevanConnectInfoWxEvent, wxThreadEvent);
