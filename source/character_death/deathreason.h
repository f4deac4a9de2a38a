// CDeathReason: how one kind of death is described, pictured and heard.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

// The sound effects of a death, by the sex of the one who dies.
class CDeathSoundList : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override;

    std::vector<CString> m_Female;
    std::vector<CString> m_Male;
};

class CCharacter;

class CDeathReason : public CPersistent
{
public:
    // The keyword id of the reason's key.
    explicit CDeathReason(int32_t id) : m_Id(id) {}

    // icon and killer_icon ("%u"), the description keys, sound_list, and the switches violent, can_nokiller,
    // execution, murder_unknown and sound, where any text but yes or no is reported and reads as no.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    int32_t GetId() const { return m_Id; }
    const CString& GetShortDescription() const { return m_ShortDescription; }
    // The localisation key of the cause-of-death text.
    const CString& GetLongDescription() const { return m_LongDescription; }
    const CString& GetDeathDateDescription() const { return m_DeathDateDescription; }
    const CDeathSoundList& GetSoundList() const { return m_SoundList; }
    uint32_t GetIcon() const { return m_Icon; }
    // 0: the icon frame is used.
    uint32_t GetKillerIcon() const { return m_KillerIcon; }
    bool IsViolent() const { return m_Violent; }
    bool CanHaveNoKiller() const { return m_CanHaveNoKiller; }
    bool IsExecution() const { return m_Execution; }
    // Set when either sound list holds a sound.
    bool HasOwnSounds() const { return m_HasOwnSounds; }
    // The killer is not revealed to other characters.
    bool IsMurderUnknown() const { return m_MurderUnknown; }
    bool HasSound() const { return m_Sound; }

private:
    int32_t m_Id;
    CString m_ShortDescription;
    CString m_LongDescription;
    CString m_DeathDateDescription = "DEATH_DATE_DESC";
    CDeathSoundList m_SoundList;
    uint32_t m_Icon = 1;
    uint32_t m_KillerIcon = 0;
    bool m_Violent = false;
    bool m_CanHaveNoKiller = false;
    bool m_Execution = false;
    bool m_HasOwnSounds = false;
    bool m_MurderUnknown = false;
    bool m_Sound = true;
};

// The cause of the character's death as the reason tells it: the reason's long description with KILLER (the
// killer's titled name; the key with "_NO_KILLER" when the reason allows no killer and there is none), or
// for a death by a trait with TRAIT_DEATH, expanded with the character as ROOT and its killer as FROM.
CString ComposeDeathText(const CCharacter& character, const CDeathReason& reason);
