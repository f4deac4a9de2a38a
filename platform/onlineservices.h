// The maker's online services (account, legal documents, telemetry): not reachable on this platform.
#pragma once

// Initialises the services for the product; answers at once that they are unavailable (false), so
// that start-up goes on without an account, legal documents or telemetry.
bool StartOnlineServices(const char* productShortName, const char* version);
