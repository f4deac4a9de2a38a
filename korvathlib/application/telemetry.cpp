// The telemetry events: kept in the order they were sent; no service receives them on this platform.
#include "korvathlib/application/telemetry.h"

namespace {

std::vector<STelemetryEvent>& SentEvents()
{
    static std::vector<STelemetryEvent> events;
    return events;
}

}  // namespace

void SendTelemetryEvent(const CString& name, const CTelemetryFields& fields)
{
    SentEvents().push_back({name, fields});
}

const std::vector<STelemetryEvent>& GetSentTelemetryEvents()
{
    return SentEvents();
}

void ClearSentTelemetryEvents()
{
    SentEvents().clear();
}
