// CGavelkindDivision: the plan of how a gavelkind realm is shared out among its heirs, made while the
// realm's succession is recalculated: which titles are divided (with the unheld kingdoms an elective
// gavelkind realm creates for its heirs), who the heirs are, and which heir is first in the line of each
// divided title. Built from game state alone, the same on every peer.
#pragma once

#include <cstdint>
#include <vector>

class CCharacter;
class CDemesne;
class CLandedTitle;

class CGavelkindDivision
{
public:
    explicit CGavelkindDivision(CDemesne& demesne);
    CGavelkindDivision(const CGavelkindDivision&) = delete;
    CGavelkindDivision& operator=(const CGavelkindDivision&) = delete;

    // The divided titles (their real lines cleared) and the heirs; without an heir nothing is divided.
    void Plan();
    // Gives every divided title one heir as its first heir and fills the rest of its line.
    void Distribute();

    bool IsDivisionTitle(const CLandedTitle& title) const;
    const std::vector<CLandedTitle*>& GetTitles() const { return m_Titles; }
    const std::vector<CCharacter*>& GetHeirs() const { return m_Heirs; }

private:
    bool IsGiven(const CLandedTitle& title) const;
    void Give(CLandedTitle& title, CCharacter& heir);
    bool IsUndividedCounty(const CLandedTitle& title) const;
    // The heir's position, the tiers of the titles it is first heir of and of its own titles.
    int32_t GetHeirTotal(const CCharacter& heir, int32_t position, int32_t minimumTier) const;
    // The lowest total, strictly lower winning; the first heir when no heir takes part. For a duchy whose de
    // jure kingdom the holder keeps, heirs of another kingdom or empire are passed over.
    CCharacter& ChooseLowestTotal(const CLandedTitle& title, bool withMainHeir, bool onlyWithCounty,
                                  bool forDuchy = false) const;
    // The county a duchy is given with: the undivided county nearest the duchy's capital whose holding
    // the holder's government may keep, else a county an heir already holds under it; null when none.
    CLandedTitle* ChooseDuchyAnchor(const CLandedTitle& duchy) const;
    // The undivided county under the title the holder's realm would best give with it; null when none.
    CLandedTitle* ChooseCountyUnder(const CLandedTitle& title) const;
    void FillLine(CLandedTitle& title);
    // While there are fewer divided kingdoms and empires than heirs, the best of the kingdoms the holder may
    // create joins the division.
    void AddCreatableKingdoms(std::vector<CLandedTitle*>& creatable);

    CDemesne& m_Demesne;
    CCharacter& m_Holder;
    std::vector<CLandedTitle*> m_Titles;
    std::vector<bool> m_Given;
    std::vector<CCharacter*> m_Heirs;
    CLandedTitle* m_MainTitle = nullptr;
    CCharacter* m_MainHeir = nullptr;
};
