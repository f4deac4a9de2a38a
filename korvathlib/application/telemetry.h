// SendTelemetryEvent: one event of the game's telemetry, by name with its fields. No result: a lost event
// is never the game's concern.
#pragma once

#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"

using CTelemetryFields = std::vector<std::pair<CString, CString>>;

struct STelemetryEvent
{
    CString name;
    CTelemetryFields fields;
};

void SendTelemetryEvent(const CString& name, const CTelemetryFields& fields = {});
// The events sent since the program started (or since the last clear), oldest first. Main thread only.
const std::vector<STelemetryEvent>& GetSentTelemetryEvents();
void ClearSentTelemetryEvents();
