// The game's side of the localisation scope context: its scope kinds and the look-ups that reach the
// game's databases, script scopes, variables and customizable localisation.
#pragma once

// Registers every scope kind and the game's services with the context. Idempotent; main thread, before
// texts are expanded.
void InstallLocalizationScope();
