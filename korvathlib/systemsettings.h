// CSystemSettings: the engine's part of the user settings file: volumes, speeds, language and graphics.
#pragma once

#include <cstdint>
#include <memory>

#include "korvathlib/base/cstring.h"
#include "korvathlib/guisettings.h"
#include "korvathlib/internationalizedtext/textform.h"
#include "korvathlib/persistent/persistent.h"

class CGraphicsSettings;

// The game derives its settings from this class, handles its own keys and chains here for the rest.
// Used on the main thread only.
class CSystemSettings : public CPersistent
{
public:
    CSystemSettings();
    ~CSystemSettings() override;

    // Reads the file when it exists, logs the machine description and lets the graphics settings fit
    // themselves to the device. A bad value falls back to its key's default with a log line; a file of
    // which no key can be read is copied to path + ".bak" (replacing an older copy) with a log line,
    // so that the next Save loses nothing. The path is kept for Save.
    void Load(CString path);
    // Writes every member to a temporary file next to the settings file, then puts it in the file's
    // place: an interrupted save leaves the previous settings whole. Throws CFileException.
    void Save();

    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // The volumes and speeds; the switch, threshold, language and graphics stay.
    virtual void ResetToDefaults();

    // The settings object of the program (the game's), installed by whoever owns it; null before.
    static CSystemSettings* GetInstalled();
    static void Install(CSystemSettings* settings);

    const CString& GetFileName() const { return m_FileName; }
    CGuiSettings& GetGuiSettings() { return m_Gui; }
    const CGuiSettings& GetGuiSettings() const { return m_Gui; }
    CGraphicsSettings& GetGraphicsSettings() { return *m_Graphics; }

    float m_SoundFxVolume = 100.0f;
    float m_MusicVolume = 100.0f;
    float m_ScrollSpeed = 50.0f;
    float m_CameraRotationSpeed = 50.0f;
    float m_ZoomSpeed = 50.0f;
    float m_MouseSpeed = 50.0f;
    float m_MasterVolume = 100.0f;
    float m_AmbientVolume = 50.0f;
    bool m_DynamicSound = false;
    float m_DynamicSoundThreshold = 50.0f;

protected:
    // A key of the settings was read (the game's settings count theirs too).
    void CountKeyRead() { ++m_KeysRead; }
    // Logs the key and value the parser holds, and the value used instead.
    void ReportBadValue(CParser& parser, const CString& fallback);

private:
    void ReadFile();

    CGuiSettings m_Gui;
    std::unique_ptr<CGraphicsSettings> m_Graphics;
    CString m_FileName = "settings.txt";
    int32_t m_KeysRead = 0;
};

// The form interface texts are shown in: the installed settings' language, English before settings
// exist (which is what fresh settings hold).
CTextForm GetUserTextForm();

// Total memory as the machine description shows it, in MiB rounded up to a multiple of 16.
uint64_t DescribedMemoryMegabytes(uint64_t bytes);
