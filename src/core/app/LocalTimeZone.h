#pragma once

// Date-times in local time ask the C library for the zone's offset. With TZ
// unset, the C library looks at /etc/localtime again on every such call (a file
// status read each time), which made reading a list of dates from the server
// several times slower. Naming that same file in TZ lets it read the zone once.
// A TZ the user has set, even an empty one, is left as it is. Runs when the
// application object is made, before any other thread starts.
void ReadLocalTimeZoneOnce();
