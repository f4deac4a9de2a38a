// CCharacterManager: the registry of the world's characters, owned by the world state: the living,
// playable, inactive and dead lists, the save block, the yearly purge, player names and statistics.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;
class CCulture;
class CDynasty;
class CReligion;
class CSettlement;

// What a character made by the game rather than read from a file starts with. Whatever is left open
// the creation fills in.
struct CCharacterCreationParams
{
    // The court the character joins; it also supplies a province and a caste. Null: none.
    CCharacter* employer = nullptr;
    // Parents for the appearance; null: none.
    CCharacter* father = nullptr;
    CCharacter* mother = nullptr;
    const CCulture* culture = nullptr;
    const CCulture* graphicalCulture = nullptr;
    const CReligion* religion = nullptr;
    CDynasty* dynasty = nullptr;
    // The province of birth; 0 for none.
    uint16_t province = 0;
    // The random state to draw from, advanced in place; null: one from the id and the date.
    int32_t* seed = nullptr;
    // The holding whose type steers the caste; null: none.
    const CSettlement* holding = nullptr;
    bool female = false;
    // A learning bonus and learning education only; a martial bonus and martial education only.
    bool priest = false;
    bool warrior = false;
    // Personality, childhood, lifestyle, birth and education traits.
    bool randomTraits = false;
    // -1: an adult age.
    int32_t age = -1;
};

class CCharacterManager : public CPersistent
{
public:
    // Dead characters this many days and more go in the yearly purge.
    static constexpr int32_t PurgeAfterDays = 1825;
    // The most characters one yearly purge deletes.
    static constexpr size_t PurgeLimit = 1000;

    CCharacterManager();
    CCharacterManager(const CCharacterManager&) = delete;
    CCharacterManager& operator=(const CCharacterManager&) = delete;
    ~CCharacterManager() override;

    // A new character with a new identity and ruler data, created from the parameters and owned by the
    // manager.
    CCharacter& CreateCharacter(const CCharacterCreationParams& params);
    // Fills a fresh character (ruler data and identity given) from the parameters and files it: province,
    // birth date, attributes, fertility, health, religion, sex, culture, dynasty, first name, appearance
    // and traits. Every draw comes from the one seed, so every peer makes the same character.
    void CreateCharacter(CCharacter& character, const CCharacterCreationParams& params);
    // A new character with ruler data and a new identity, owned by the manager and in no list yet.
    CCharacter& NewCharacter();
    // A spouse made up for a character old enough to marry (and, with check, free to): of its culture and
    // religion, the other sex, about its age; the two are married. Draws from the synchronised generator.
    void CreateSpouseFor(CCharacter& character, bool check);
    // A child (sometimes twins) of the parent and its latest spouse, born while both could have children
    // and a year apart from the parent's other children; nothing when no such birth is found in ten tries.
    // The first child made; null for none.
    CCharacter* CreateChildFor(CCharacter& parent);
    // A father made up for the character, twenty years older and dead when he would be past fifty.
    CCharacter& CreateFatherFor(CCharacter& child);

    // The largest character id ever added or loaded; 0 at the start.
    int32_t GetHighestId() const { return m_HighestId; }
    // Raises the highest id to the id when it is larger.
    void RaiseHighestId(int32_t id);
    // The highest id plus one, which becomes the highest id; the ids stop growing at the largest int32.
    int32_t TakeNextId();

    // Every character that takes or took part in the world (the living and the dead, not the inactive), in
    // id order: a world loaded from a save walks its characters in the order of the world that was saved.
    const std::vector<CCharacter*>& GetCharacters() const { return m_Characters; }
    const std::vector<CCharacter*>& GetLivingCharacters() const { return m_Living; }
    // The living characters whose ruler data carries the playable flag, as last rebuilt.
    const std::vector<CCharacter*>& GetPlayableCharacters() const { return m_Playable; }
    // Characters of the history files that take no part in the world (yet, or any more).
    const std::vector<CCharacter*>& GetInactiveCharacters() const { return m_Inactive; }
    const std::vector<CCharacter*>& GetDeadCharacters() const { return m_Dead; }

    // As AddLivingCharacter.
    void AddCharacter(CCharacter& character) { AddLivingCharacter(character); }
    // Appends to the living list, creates the ruler data when missing and raises the highest id.
    void AddLivingCharacter(CCharacter& character);
    // Appends to the inactive list and raises the highest id (history loading).
    void AddInactiveCharacter(CCharacter& character);
    // From the inactive list, or from the dead list, to the living list.
    void ActivateCharacter(CCharacter& character);
    void ReviveCharacter(CCharacter& character);
    // From the living list to the inactive list; the character becomes its own employer, host and liege.
    void DeactivateCharacter(CCharacter& character);
    // From the living (else the inactive) list to the dead list.
    void MarkDead(CCharacter& character);
    // Files a character read from a file by its dates at the date: dead or living; it leaves the inactive
    // list.
    void FileLoadedCharacter(CCharacter& character, CDate date);
    // The manager owns the character from now on (it was made by the caller for one of the lists).
    void Adopt(std::unique_ptr<CCharacter> character);
    // Takes the character out of every list; an owned character is not freed.
    void RemoveCharacter(const CCharacter& character);
    void RebuildPlayableList();
    // The characters with a court of their own, in the order of the character list as last rebuilt.
    const std::vector<CCharacter*>& GetRulers() const { return m_Rulers; }
    // Refills the ruler list with every character whose ruler data carries the own-court flag.
    void RebuildRulerList();

    // The dead of the date on the ruler data's dead flag or by the character's dates.
    static bool IsDeadByDate(const CCharacter& character, CDate date);
    // The references each character holds as identities (from a save) become characters: the dead first,
    // who also leave the court that hosts them, then the living.
    void ResolveAllReferences(CDate date);
    // Every living man and each spouse of his not dead at the date are married both ways again.
    void RestoreMarriageAlliances(CDate date);
    // Present DNA is checked (the dead, then the living); then the dead and the living without DNA get it
    // from their families (four generations) and those without portrait properties get them.
    void EnsurePortraitData();
    // Every parent lists its children born by the date, in birth order (id order among those of one day).
    void ListChildren(CDate date);
    // The start-of-play passes of a new campaign at the date: history characters born by then become living
    // or dead, then the references, the marriages, each character's trait counts, modifiers and AI
    // personality, and the ruler and playable lists.
    void SetUpForPlay(CDate date);

    // Player names, in the order registered; duplicates are kept.
    void RegisterPlayerName(const CString& name, CCharacter& character);
    // The character of the first entry whose name equals the text byte for byte; the null character.
    CCharacter& FindByPlayerName(const CString& name) const;

    // The living characters, then the dead ones, each as id = { ... }; the inactive are left to history.
    void WriteMembers(CScriptWriter& writer) const override;
    // One saved character: into the valid character of that id, else into a new one the manager owns.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Once the whole block is read, every character read from it links to the others by id (a father may
    // come after his son).
    int32_t AfterRead() override;

    // The yearly purge of long-dead characters nothing refers to, at most PurgeLimit of them; a spouse of
    // a dynast or a historical character protects one for good.
    void PurgeDeadCharacters();
    // Unlinks a non-historical character from its family and removes it; an owned one is freed.
    void DeleteCharacter(CCharacter& character);
    // Empties the player names and every list; the characters the manager owns leave every title and are
    // freed.
    void Clear();
    // Back to the characters of the history files: units disbanded, court data released, every character
    // the game made deleted, the historical ones inactive again and the player names forgotten.
    void ResetToHistory();
    // Drops what a loaded game does not keep: the dead and the inactive lose their ruler and player data,
    // the living their player data.
    void ReleaseUnneededData();
    // The character goes from its court to the destination's. A share of its wealth goes to the receiver;
    // a prisoner stays where it is held, as does a ward of a guardian it is vassal to; with family its
    // spouses, consorts and young children follow. A ruler changes court only through losing its land.
    void MoveToCourt(CCharacter& character, CCharacter& destination, CCharacter& receiver, bool takeWealth,
                     bool handOverTitles, bool withFamily, bool refreshCourts, bool notify);

    // The statistics text of the living characters, also written to the log.
    CString GetStatistics() const;

private:
    // Puts the character into the list kept in id order, unless the list holds it already.
    static void InsertById(std::vector<CCharacter*>& list, CCharacter& character);
    // Takes the character out of the list kept in id order.
    static void EraseById(std::vector<CCharacter*>& list, const CCharacter& character);
    bool IsPurgeCandidate(CCharacter& character, int32_t today);
    bool IsOwned(const CCharacter& character) const;
    // What deleting a character changes in everyone else: family, marriage, betrothal, lovers, the
    // councils and vassal lists of its courts, and every record held toward it.
    void UnlinkDeletedCharacter(CCharacter& character);
    // Removes the character from every list and frees it when the manager owns it.
    void FreeCharacter(CCharacter& character);
    // Every non-historical character of the list is unlinked and deleted.
    void DeleteNonHistoricalCharacters(std::vector<CCharacter*>& list);

    int32_t m_HighestId = 0;
    std::vector<CCharacter*> m_Characters;
    std::vector<CCharacter*> m_Living;
    std::vector<CCharacter*> m_Playable;
    std::vector<CCharacter*> m_Inactive;
    std::vector<CCharacter*> m_Dead;
    std::vector<CCharacter*> m_Rulers;
    std::vector<CString> m_PlayerNames;
    std::vector<CCharacter*> m_PlayerCharacters;
    std::vector<std::unique_ptr<CCharacter>> m_Owned;
    // The characters the block being read has filled, whose links are resolved after it.
    std::vector<CCharacter*> m_ReadCharacters;
};
