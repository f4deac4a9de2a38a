// CCharacterHistory: the history root of one historical character and the reader of its entries.
#pragma once

#include "source/gamestate/historynode.h"

class CCharacter;

class CCharacterHistory : public CHistoryBranch
{
public:
    explicit CCharacterHistory(CCharacter& character) : CHistoryBranch(nullptr, true), m_Character(&character) {}

    int32_t GetType() const override { return KW_character; }
    CCharacter& GetCharacter() const { return *m_Character; }

protected:
    // name, dynasty, religion, culture, father, mother, add_spouse, birth, death, add_trait, employer, effect
    // and effect_even_if_dead.
    CHistoryNode* ReadEntry(CParser& parser, int32_t key) override;
    const char* GetKindName() const override { return "Character"; }

private:
    CCharacter* m_Character;
};
