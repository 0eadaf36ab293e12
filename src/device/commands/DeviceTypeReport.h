#pragma once
// An unknown device-type index is reported once per connection, not with every value that is
// checked against it: the communication thread arms the report at each new connection, and the
// check takes it.

// A new connection: the next unknown index is reported again.
void ArmDeviceTypeReport();
// True once after each arming (and once before the first).
bool TakeDeviceTypeReport();
