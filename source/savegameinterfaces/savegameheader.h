// CSaveGameHeader: the short header in front of every save, read alone by the save lists, the continue
// buttons and the ironman checks: who plays which realm at what date, the save's version and whether
// this build can load it. Also the version gate, the short reader of a save looked up by name and the
// search for the most recent save.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "source/character/characterhandle.h"

class CCharacter;
class CCloudFile;
class CFile;
class CLandedTitle;
class CSteamRemoteStorage;

// One entry of the `feat_progress` block.
struct SFeatProgress
{
    CString key;
    int32_t value = 0;
};

class CSaveGameHeader
{
public:
    // Local files are read through a buffer of this size.
    static constexpr uint64_t ReadBufferSize = 1048576;
    // A cloud file is read whole into memory, at most this many bytes.
    static constexpr int32_t MaxCloudFileSize = 52428800;

    // Builds the header and reads it at once. A folder row is broken without any file access. With a
    // cloud file, the cloud file's name is the file name and the header is read from the cloud;
    // otherwise from the path through the virtual file system. A zip archive gives its "meta" member,
    // else its last member whose name contains ".vlm". readShield: parse `player_shield` instead of
    // skipping it; full: also read the player's name, age and portrait. Every failure leaves the
    // header broken; nothing is thrown.
    CSaveGameHeader(const CString& fileName, const CString& path, CCloudFile* cloudFile, bool isFolder, bool readShield,
                    bool full);
    CSaveGameHeader(const CSaveGameHeader&) = delete;
    CSaveGameHeader& operator=(const CSaveGameHeader&) = delete;
    virtual ~CSaveGameHeader();

    // The header keys from the start of the stream, in their fixed order; a key out of its place ends
    // the header. False, with a line on the Error channel, when `version`, `date`, `player` or
    // `player_realm` is missing or the ironman check fails; the header is then broken.
    bool Read(CFile& stream, bool full);

    // The save's major or its minor number is below the current version's (each tested on its own).
    bool IsOlderVersion() const;
    // Not broken and the version gate let it pass.
    bool CanLoad() const;
    // The landed title of the realm key; the null title when the key is empty or unknown.
    CLandedTitle& GetRealmTitle() const;

    const CString& GetFileName() const { return m_FileName; }
    const CString& GetPath() const { return m_Path; }
    const CString& GetVersion() const { return m_Version; }
    CDate GetDate() const { return m_Date; }
    const CCharacterHandle& GetPlayer() const { return m_Player; }
    CCloudFile* GetCloudFile() const { return m_CloudFile; }
    const CString& GetRealmTitleKey() const { return m_RealmTitleKey; }
    const CString& GetPlayerName() const { return m_PlayerName; }
    int32_t GetPlayerAge() const { return m_PlayerAge; }
    // The player's character as the save shows it; a record that nothing else knows. Null unless a full
    // read found one.
    const CCharacter* GetPortrait() const { return m_Portrait.get(); }
    int32_t GetFileSize() const { return m_FileSize; }
    // A localisation key: empty when this build loads the version.
    const CString& GetVersionError() const { return m_VersionError; }
    bool IsBroken() const { return m_Broken; }
    bool HasShield() const { return m_HasShield; }
    bool IsFolder() const { return m_IsFolder; }
    bool IsIronman() const { return m_Ironman; }
    bool IsBronzeman() const { return m_Bronzeman; }
    bool IsCloudSynced() const { return m_CloudSynced; }
    // The unsync action of the save list clears it.
    void SetCloudSynced(bool synced) { m_CloudSynced = synced; }
    bool IsVoskSave() const { return m_VoskSave; }
    bool HasPaganArms() const { return m_PaganArms; }
    bool IsShattered() const { return m_Shattered; }
    bool IsRandomWorld() const { return m_RandomWorld; }
    const CString& GetSpecialEvent() const { return m_SpecialEvent; }
    const std::vector<SFeatProgress>& GetFeatProgress() const { return m_FeatProgress; }

private:
    // Opens the header's stream (the member of a zip archive, when it is one) and reads it.
    bool ReadStream(CFile& stream, const CString& memberName, bool full);
    bool Fail(const char* message);

    CString m_FileName;
    CString m_Path;
    CString m_Version;
    CDate m_Date;
    CCharacterHandle m_Player;
    CCloudFile* m_CloudFile;
    CString m_RealmTitleKey;
    CString m_PlayerName;
    int32_t m_PlayerAge = 0;
    std::unique_ptr<CCharacter> m_Portrait;
    int32_t m_FileSize = -1;
    CString m_VersionError;
    bool m_Broken = false;
    bool m_HasShield = false;
    bool m_IsFolder;
    bool m_Ironman = false;
    bool m_Bronzeman = false;
    bool m_CloudSynced = false;
    bool m_VoskSave = false;
    bool m_PaganArms = false;
    bool m_ReadShield;
    bool m_Shattered = false;
    bool m_RandomWorld = false;
    CString m_SpecialEvent;
    std::vector<SFeatProgress> m_FeatProgress;
};

// The version gate: "UNSUPPORTED_VERSION_2_1" below 2.1.0.0, empty up to the current version,
// "UNSUPPORTED_VERSION" above it. The name after the numbers plays no role.
CString GetVersionErrorKey(const CString& version);

// What the short reader keeps of a save looked up by name.
struct SFoundSave
{
    CCharacterHandle player;
    bool ironman = false;
};

// The short reader: `version`, `date` and `player` must come first, in this order (each missing one is
// logged as the full reader logs it, and the result is false); the player is kept, and a following
// `ironman` marks the save. No ironman file-name check.
bool ReadSaveSummary(SFoundSave& found, CFile& stream);

// The most recent save: local ".vlm" files below "save games" (saves of alternate starts left out),
// newest first, then the cloud's. Only loadable ones count unless acceptAny is set; with a special-event
// filter only saves of that event. Fills the out values that are given; returns the name, as name
// holds it, empty when no save qualifies. Without a cloud manager no cloud file is looked at.
CString FindLatestSave(CString& name, bool acceptAny, CSteamRemoteStorage* cloud, CString* path, CCloudFile** cloudFile,
                       const CString* specialEvent, CString* outSpecialEvent, bool considerAll);
