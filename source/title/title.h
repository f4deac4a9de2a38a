// CTitle: what every title shares: its key, id, name, rank words, dignity and voter mark, and the kind tests
// of the landed, job, minor and religious titles that derive from it.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;
class CJobTitle;
class CLandedTitle;
class CMinorTitle;
class CReligiousTitle;
class CTitle;

// The effect blocks of a title, by the occasion that runs them.
enum ETitleEffect : int32_t
{
    TITLE_EFFECT_GAIN,
    TITLE_EFFECT_LOSE,
    TITLE_EFFECT_RETIRE,
    TITLE_EFFECT_DEATH,
    TITLE_EFFECT_COUNT,
};

// Runs a title's effect block with ROOT and FROM; the script language installs it.
using TitleEffectRunner = void (*)(const CTitle& title, int32_t effect, CCharacter& root, CCharacter& from);

class CTitle : public CPersistent
{
public:
    // The name is the localisation of the key, that of "NO_TITLE" for an empty key; the key's token is
    // registered when the key is not empty.
    CTitle(const CString& key, uint16_t id);
    CTitle(const CTitle&) = delete;
    CTitle& operator=(const CTitle&) = delete;
    ~CTitle() override;

    // title, title_female, foa, dignity, is_voter, is_offmap_holder and the condition and effect blocks;
    // any other key is logged as an unknown field of its file and line, and skipped.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    virtual const CString& GetKey() const { return m_Key; }
    virtual const CString& GetName() const { return m_Name; }
    virtual bool IsValid() const { return true; }
    virtual bool IsJobTitle() const { return false; }
    virtual bool IsMinorTitle() const { return false; }
    virtual bool IsLandedTitle() const { return false; }
    virtual bool IsReligiousTitle() const { return false; }
    virtual CJobTitle* AsJobTitle() { return nullptr; }
    virtual CMinorTitle* AsMinorTitle() { return nullptr; }
    virtual CLandedTitle* AsLandedTitle() { return nullptr; }
    virtual CReligiousTitle* AsReligiousTitle() { return nullptr; }
    virtual CFixedPoint GetDignity() const { return m_Dignity; }
    // The name of the title as held by the character.
    virtual CString GetNameFor(const CCharacter& holder) const;
    // The text the title shows as its holder's rank: its rank word for the holder's sex, else its name.
    CString GetShownName(const CCharacter& holder) const;
    // The text of a held court title in lists of titles: its name for the holder.
    virtual CString GetTitleText(const CCharacter& holder) const { return GetNameFor(holder); }
    // The weight of holding the title for the character's dignity.
    virtual int32_t GetDignityValue(const CCharacter& character) const;

    uint16_t GetId() const { return m_Id; }
    // 0 for an empty key.
    int32_t GetKeyToken() const { return m_KeyToken; }
    const CString& GetOriginalName() const { return m_OriginalName; }
    // The localisation keys of the holder's rank word, its female form and the form of address.
    const CString& GetRankTitle() const { return m_RankTitle; }
    const CString& GetRankTitleFemale() const { return m_RankTitleFemale; }
    const CString& GetFormOfAddress() const { return m_FormOfAddress; }
    bool IsVoter() const { return m_IsVoter; }
    bool IsOffmapHolder() const { return m_IsOffmapHolder; }
    // Whether the title's file gave the effect block.
    bool HasEffect(int32_t effect) const { return m_Effects[effect]; }
    // Runs the block through the installed runner; nothing without a block or a runner.
    void RunEffect(int32_t effect, CCharacter& root, CCharacter& from) const;
    // Null removes the runner; the previous one is returned.
    static TitleEffectRunner SetEffectRunner(TitleEffectRunner runner);

protected:
    // Logs the current key as a field the title does not know and skips its value.
    void ReportUnknownField(CParser& parser) const;

    CString m_Name;
    CString m_OriginalName;

private:
    CFixedPoint m_Dignity;
    CString m_RankTitle;
    CString m_RankTitleFemale;
    CString m_FormOfAddress;
    CString m_Key;
    int32_t m_KeyToken = 0;
    uint16_t m_Id;
    bool m_IsVoter = false;
    bool m_IsOffmapHolder = false;
    bool m_Effects[TITLE_EFFECT_COUNT] = {};
};

// The shared null title of no kind: an empty key, id 0, never valid.
CTitle& GetNullBaseTitle();
