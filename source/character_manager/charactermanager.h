// CCharacterManager: the registry of the world's characters, owned by the world state.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/date.h"

class CCharacter;
class CCulture;
class CReligion;

// What a character made by the game rather than read from a file starts with.
struct CCharacterCreationParams
{
    const CCulture* culture = nullptr;
    const CReligion* religion = nullptr;
    // The province of birth; 0 for none.
    uint16_t province = 0;
    bool female = false;
    // A learning bonus, and a martial bonus.
    bool priest = false;
    bool warrior = false;
    // -1: an adult age.
    int32_t age = -1;
};

class CCharacterManager
{
public:
    CCharacterManager();
    CCharacterManager(const CCharacterManager&) = delete;
    CCharacterManager& operator=(const CCharacterManager&) = delete;
    ~CCharacterManager();

    // A new character with a new identity, ruler data and the given culture, religion and sex, listed and
    // owned by the manager. Traits, names and attributes come with the character creation rules.
    CCharacter& CreateCharacter(const CCharacterCreationParams& params);
    // The largest character id ever added or loaded; 0 at the start.
    int32_t GetHighestId() const { return m_HighestId; }
    // Raises the highest id to the id when it is larger.
    void RaiseHighestId(int32_t id);
    // The highest id plus one, which becomes the highest id; the ids stop growing at the largest int32.
    int32_t TakeNextId();

    // Every character of the world in the order it was added. The manager does not own them: a character
    // leaves the lists when it is destroyed.
    const std::vector<CCharacter*>& GetCharacters() const { return m_Characters; }
    // Appends the character, creates its ruler data when missing and raises the highest id to its id.
    void AddCharacter(CCharacter& character);
    // Takes the character out of both lists.
    void RemoveCharacter(const CCharacter& character);
    // The characters with a court of their own, in the order of the character list as last rebuilt.
    const std::vector<CCharacter*>& GetRulers() const { return m_Rulers; }
    // Refills the ruler list with every character whose ruler data carries the own-court flag.
    void RebuildRulerList();
    // Empties both lists; the characters the manager created leave every title and are freed.
    void Clear();

    // Dying, or a death date later than 1.1.1 with the date before the birth or on or after the death.
    static bool IsDeadByDate(const CCharacter& character, CDate date);
    // The references each character holds as identities (from a save) become characters: the dead first,
    // who also leave the court that hosts them, then the living.
    void ResolveAllReferences(CDate date);
    // Every living man and each spouse of his not dead at the date are married both ways again.
    void RestoreMarriageAlliances(CDate date);
    // The start-of-play passes of a new campaign at the date: the references, the marriages, then each
    // character's trait counts, modifiers and AI personality, and the ruler list.
    void SetUpForPlay(CDate date);

private:
    int32_t m_HighestId = 0;
    std::vector<CCharacter*> m_Characters;
    std::vector<CCharacter*> m_Rulers;
    std::vector<std::unique_ptr<CCharacter>> m_Created;
};
