// RegisterCommandPrototypes: one prototype of every command class, so that commands can be read back.
#pragma once

// Called once at start-up, before any command is decoded.
void RegisterCommandPrototypes();
