// CAlternateStartSettings: the random-world settings of common/alternate_start.
#pragma once

#include "source/directorysettings/folderdatabase.h"

class CScriptWriter;

// Each entry is known by its key; its other keys come with the random world's own reader.
class CAlternateStartSettings : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CAlternateStartSettings& Instance();

    CAlternateStartSettings();

    // A shattered world (every title in its own hands) rather than a random one; the default.
    bool IsShatteredWorld() const { return m_ShatteredWorld; }
    void SetShatteredWorld(bool shattered) { m_ShatteredWorld = shattered; }
    // The settings' block in a save: { shattered = yes|no }.
    void WriteSettings(CScriptWriter& writer) const;

private:
    bool m_ShatteredWorld = true;
};
