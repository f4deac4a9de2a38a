// CSystemSettings: loading and saving the settings file, its engine keys and the machine description.
#include "korvathlib/systemsettings.h"

#include <physfs.h>

#include <algorithm>
#include <atomic>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/graphics/graphicssettings.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "platform/atomicfilereplace.h"
#include "platform/systeminformation.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"

namespace {

enum ESettingsKeyword : int32_t
{
    SETTINGS_GUI = KW_gui,
    SETTINGS_GRAPHICS = KW_graphics,
    SETTINGS_SOUND_FX_VOLUME = KW_sound_fx_volume,
    SETTINGS_MUSIC_VOLUME = KW_music_volume,
    SETTINGS_SCROLL_SPEED = KW_scroll_speed,
    SETTINGS_CAMERA_ROTATION_SPEED = KW_camera_rotation_speed,
    SETTINGS_ZOOM_SPEED = KW_zoom_speed,
    SETTINGS_MOUSE_SPEED = KW_mouse_speed,
    SETTINGS_MASTER_VOLUME = KW_master_volume,
    SETTINGS_AMBIENT_VOLUME = KW_ambient_volume,
    SETTINGS_DYNAMIC_SOUND = KW_dynamic_sound,
    SETTINGS_DYNAMIC_SOUND_TRESHOLD = KW_dynamic_sound_treshold,
};

std::atomic<CSystemSettings*> InstalledSystemSettings = nullptr;

// The float keys, each with its field and the default a bad value falls back to.
struct SFloatSetting
{
    int32_t key;
    float CSystemSettings::*field;
    float fallback;
};

constexpr SFloatSetting FloatSettings[] = {
    {SETTINGS_SOUND_FX_VOLUME, &CSystemSettings::m_SoundFxVolume, 100.0f},
    {SETTINGS_MUSIC_VOLUME, &CSystemSettings::m_MusicVolume, 100.0f},
    {SETTINGS_SCROLL_SPEED, &CSystemSettings::m_ScrollSpeed, 50.0f},
    {SETTINGS_CAMERA_ROTATION_SPEED, &CSystemSettings::m_CameraRotationSpeed, 50.0f},
    {SETTINGS_ZOOM_SPEED, &CSystemSettings::m_ZoomSpeed, 50.0f},
    {SETTINGS_MOUSE_SPEED, &CSystemSettings::m_MouseSpeed, 50.0f},
    {SETTINGS_MASTER_VOLUME, &CSystemSettings::m_MasterVolume, 100.0f},
    {SETTINGS_AMBIENT_VOLUME, &CSystemSettings::m_AmbientVolume, 50.0f},
};

const char* DescribeArchitecture(EProcessorArchitecture architecture)
{
    switch (architecture) {
    case PROCESSOR_ARCHITECTURE_X86:
        return "CPU type: x86";
    case PROCESSOR_ARCHITECTURE_X64:
        return "CPU type: x64";
    case PROCESSOR_ARCHITECTURE_ITANIUM:
        return "CPU type: Intel Itanium";
    default:
        return "CPU type: Unknown";
    }
}

void LogMachineDescription()
{
    LOG_LINE(LOG_KERNEL_RELEASE) << "System memory:   " << DescribedMemoryMegabytes(GetPhysicalMemorySize()) << "MB\n";
    LOG_LINE(LOG_KERNEL_RELEASE) << "Number of processors: " << GetProcessorCount() << "\n";
    LOG_LINE(LOG_KERNEL_RELEASE) << DescribeArchitecture(GetProcessorArchitecture()) << "\n";
    SOperatingSystemVersion version;
    if (GetOperatingSystemVersion(version)) {
        LOG_LINE(LOG_KERNEL_RELEASE) << "OS: " << version.name << version.servicePack
                                     << "    Build: " << (version.build & 0xFFFF) << "\n";
    }
}

}  // namespace

uint64_t DescribedMemoryMegabytes(uint64_t bytes)
{
    constexpr uint64_t Step = uint64_t(16) << 20;
    return 16 * ((bytes + Step - 1) / Step);
}

CSystemSettings::CSystemSettings() : m_Graphics(std::make_unique<CGraphicsSettings>())
{
}

CSystemSettings::~CSystemSettings()
{
    CSystemSettings* self = this;
    InstalledSystemSettings.compare_exchange_strong(self, nullptr);
}

CSystemSettings* CSystemSettings::GetInstalled()
{
    return InstalledSystemSettings.load(std::memory_order_acquire);
}

void CSystemSettings::Install(CSystemSettings* settings)
{
    InstalledSystemSettings.store(settings, std::memory_order_release);
}

void CSystemSettings::Load(CString path)
{
    m_FileName = std::move(path);
    if (!m_FileName.empty() && CVirtualFileSystem::Exists(m_FileName))
        ReadFile();
    LogMachineDescription();
    m_Graphics->AdjustToDevice();
}

void CSystemSettings::ReadFile()
{
    CByteBuffer bytes;
    try {
        CVirtualFileSystem::ReadWholeFile(m_FileName, bytes);
    } catch (const CFileException& exception) {
        LOG_LINE(LOG_KORVATH_ERROR) << "The settings file " << m_FileName << " could not be read ("
                                    << exception.GetMessage() << "); the defaults are used." << std::endl;
        return;
    }
    m_KeysRead = 0;
    {
        // The lexer reads the bytes in place; the file stays whole for the copy below.
        auto* file = new CMemoryFile(&bytes, false, FILE_MODE_TEXT, false);
        file->SetName(m_FileName);
        CParser parser(new CTextLexer(file, true), "UNNAMED_SESSION", true);
        Read(parser);
    }
    // Bad values fell back one by one as they were read. A file of which not one key could be read is
    // no settings file at all (a damaged or foreign one): it is kept beside before the defaults replace it.
    const bool blank = std::all_of(bytes.GetData(), bytes.GetData() + bytes.GetLength(),
                                   [](uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    if (m_KeysRead > 0 || blank)
        return;
    const CString backup = m_FileName + ".bak";
    try {
        CVFSFile file(backup, FILE_MODE_BINARY, true, "", true);
        file.Write(bytes.GetData(), bytes.GetLength());
        LOG_LINE(LOG_KORVATH_ERROR) << "The settings file " << m_FileName << " could not be read; it is kept as "
                                    << backup << " and the defaults are used." << std::endl;
    } catch (const CFileException& exception) {
        LOG_LINE(LOG_KORVATH_ERROR) << "The settings file " << m_FileName
                                    << " could not be read, and could not be kept as " << backup << ": "
                                    << exception.GetMessage() << std::endl;
    }
}

void CSystemSettings::ReportBadValue(CParser& parser, const CString& fallback)
{
    LOG_LINE(LOG_KORVATH_ERROR) << "Bad value in " << m_FileName << ": " << parser.GetTokenText() << " = \""
                                << parser.GetTokrhs().GetString() << "\"; " << fallback << " is used instead."
                                << std::endl;
}

void CSystemSettings::Save()
{
    const CString temporary = m_FileName + ".tmp";
    {
        // The path is used as given: the settings never go into a mod's user sub-folder.
        CVFSFile file(temporary, FILE_MODE_TEXT, true, "", true);
        CScriptWriter writer(&file, false);
        WriteMembers(writer);
    }
    const char* writeDir = PHYSFS_getWriteDir();
    const CString root = CString(writeDir != nullptr ? writeDir : "") + "/";
    if (writeDir == nullptr || !ReplaceFileAtomically(root + temporary, root + m_FileName)) {
        PHYSFS_delete(temporary.c_str());
        const CString message = "Could not replace file: " + m_FileName;
        LOG_LINE(LOG_KORVATH_ERROR) << message << "\n";
        THROW_FILE_EXCEPTION(message);
    }
}

void CSystemSettings::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteKey(SETTINGS_GUI);
    m_Gui.Write(writer);
    writer.WriteKey(SETTINGS_GRAPHICS);
    m_Graphics->Write(writer);
    writer.WriteFloat(SETTINGS_SOUND_FX_VOLUME, m_SoundFxVolume);
    writer.WriteFloat(SETTINGS_MUSIC_VOLUME, m_MusicVolume);
    writer.WriteFloat(SETTINGS_SCROLL_SPEED, m_ScrollSpeed);
    writer.WriteFloat(SETTINGS_CAMERA_ROTATION_SPEED, m_CameraRotationSpeed);
    writer.WriteFloat(SETTINGS_ZOOM_SPEED, m_ZoomSpeed);
    writer.WriteFloat(SETTINGS_MOUSE_SPEED, m_MouseSpeed);
    writer.WriteFloat(SETTINGS_MASTER_VOLUME, m_MasterVolume);
    writer.WriteFloat(SETTINGS_AMBIENT_VOLUME, m_AmbientVolume);
    writer.WriteBool(SETTINGS_DYNAMIC_SOUND, m_DynamicSound);
    writer.WriteFloat(SETTINGS_DYNAMIC_SOUND_TRESHOLD, m_DynamicSoundThreshold);
}

int32_t CSystemSettings::ReadMember(CParser& parser, int32_t key)
{
    for (const SFloatSetting& setting : FloatSettings) {
        if (setting.key != key)
            continue;
        ++m_KeysRead;
        // A bad value costs its own key only: it falls back to the default, the other keys stay.
        if (!parser.ReadFloat(this->*setting.field)) {
            this->*setting.field = setting.fallback;
            ReportBadValue(parser, ToString(setting.fallback, 1));
        }
        return parser.SkipValue();
    }
    switch (key) {
    case SETTINGS_GUI:
    case SETTINGS_GRAPHICS: {
        CPersistent& block = key == SETTINGS_GUI ? static_cast<CPersistent&>(m_Gui) : *m_Graphics;
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            return 0;
        }
        ++m_KeysRead;
        return block.Read(parser);
    }
    case SETTINGS_DYNAMIC_SOUND:
        ++m_KeysRead;
        if (!parser.GetTokrhs().GetBool(m_DynamicSound)) {
            parser.ReportMalformed();
            m_DynamicSound = false;
            ReportBadValue(parser, "no");
        }
        break;
    case SETTINGS_DYNAMIC_SOUND_TRESHOLD:
        ++m_KeysRead;
        if (!ScanFloat(parser.GetTokrhs().GetText(), m_DynamicSoundThreshold)) {
            parser.ReportMalformed();
            m_DynamicSoundThreshold = 50.0f;
            ReportBadValue(parser, "50.0");
        }
        break;
    default:
        // The game's settings class takes its keys before chaining here; nothing else is reported.
        return parser.SkipValue();
    }
    return parser.SkipValue();
}

void CSystemSettings::ResetToDefaults()
{
    m_MasterVolume = 100.0f;
    m_SoundFxVolume = 100.0f;
    m_MusicVolume = 100.0f;
    m_AmbientVolume = 50.0f;
    m_ScrollSpeed = 50.0f;
    m_CameraRotationSpeed = 50.0f;
    m_ZoomSpeed = 50.0f;
    m_MouseSpeed = 50.0f;
}

CTextForm GetUserTextForm()
{
    const CSystemSettings* settings = CSystemSettings::GetInstalled();
    return settings != nullptr ? settings->GetGuiSettings().GetTextForm() : CGuiSettings().GetTextForm();
}
