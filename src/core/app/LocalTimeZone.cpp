#include "core/app/LocalTimeZone.h"

#include <QtGlobal>

#include <ctime>

// TZ is set to the file form only when it is unset; tzset then reads the zone once.
void ReadLocalTimeZoneOnce() {
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}
