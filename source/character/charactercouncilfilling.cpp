// CCharacter: a ruler's powerful vassals, the titles it can still grant, and the council filling of rulers
// the game runs: seats by their candidates' scores, powerful vassals drawn in when grants run short, the
// remaining titles granted to vassals and courtiers.
#include <algorithm>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"

namespace {

// Below this a seat score means the candidate cannot take the seat.
constexpr int32_t CouncilNoScore = -100000;
constexpr int32_t CouncilRefusedScore = -1000000;

int64_t CouncilStrengthKey(const CCharacter& character)
{
    if (character.GetRulerData() == nullptr || character.GetRealmBlock() == nullptr)
        return 0;
    const int64_t size = character.GetCachedBaronyCount();
    return size * 1000 + (size > 0 ? character.GetAge() : 0);
}

int32_t CouncilRealmSize(const CCharacter& character)
{
    return character.GetRealmBlock() != nullptr ? character.GetCachedBaronyCount() : 0;
}

// The seat's score of the candidate: its attribute for the seat's work, or refused.
int32_t CouncilSeatScore(const CJobTitle& seat, const CCharacter& candidate, const CCharacter& ruler)
{
    if (!candidate.CanReceiveTitle(seat, ruler, false, false, false, false))
        return CouncilRefusedScore;
    return seat.GetAttribute() == ATTRIBUTE_NONE ? 0 : candidate.GetAttribute(seat.GetAttribute());
}

int32_t PowerfulCountForTier(int32_t tier)
{
    switch (tier) {
    case TITLE_TIER_DUCHY:
        return NDefines::NDiplomacy::DUKE_POWERFUL_VASSAL_COUNT;
    case TITLE_TIER_KINGDOM:
        return NDefines::NDiplomacy::KING_POWERFUL_VASSAL_COUNT;
    case TITLE_TIER_EMPIRE:
        return NDefines::NDiplomacy::EMPEROR_POWERFUL_VASSAL_COUNT;
    default:
        return 0;
    }
}

// Moves the character to the ruler's court and seats it.
void SeatCouncilCandidate(CCharacter& candidate, CCharacter& ruler, const CJobTitle& seat)
{
    candidate.SetEmployer(ruler);
    CCharacter::AddToCourt(candidate, ruler);
    candidate.GiveJobTitle(seat);
    candidate.SetChanged(true);
}

}  // namespace

int32_t CCharacter::GetVassalRank() const
{
    const CCharacter& liege = GetLiege();
    if (&liege == this)
        return 0;
    const int64_t own = CouncilStrengthKey(*this);
    int32_t rank = 0;
    for (const CCharacter* vassal : liege.GetDemesne().GetDirectVassals()) {
        if (vassal != this && CouncilStrengthKey(*vassal) > own)
            ++rank;
    }
    return rank;
}

int32_t CCharacter::GetPowerfulVassalCount(const CCharacter& ruler)
{
    const int32_t tier = ruler.GetPrimaryTitle().GetTier();
    if (tier == TITLE_TIER_KINGDOM)
        return NDefines::NDiplomacy::KING_POWERFUL_VASSAL_COUNT;
    if (tier == TITLE_TIER_EMPIRE)
        return NDefines::NDiplomacy::EMPEROR_POWERFUL_VASSAL_COUNT;
    return NDefines::NDiplomacy::DUKE_POWERFUL_VASSAL_COUNT;
}

bool CCharacter::IsPowerfulVassal() const
{
    if (!IsRuler())
        return false;
    CCharacter& liege = GetLiege();
    if (&liege == this)
        return false;
    if (!(HasFamilyPalace() && liege.IsTopMerchantRepublic(false, false))) {
        if (GetPrimaryTitle().GetTier() == TITLE_TIER_BARONY && liege.GetPrimaryTitle().GetTier() > TITLE_TIER_COUNTY)
            return false;
        if (20 * CouncilRealmSize(*this) < CouncilRealmSize(liege))
            return false;
    }
    return GetVassalRank() < GetPowerfulVassalCount(liege);
}

void CCharacter::GetVassalsByStrength(std::vector<CCharacter*>& vassals) const
{
    vassals = GetLiege().GetDemesne().GetDirectVassals();
    std::stable_sort(vassals.begin(), vassals.end(), [](const CCharacter* a, const CCharacter* b) {
        return CouncilStrengthKey(*a) > CouncilStrengthKey(*b);
    });
}

void CCharacter::GetGrantableTitles(std::vector<CTitle*>& titles) const
{
    const CTitleDatabase* database = CTitleDatabase::AccessInstance();
    if (database == nullptr)
        return;
    for (CJobTitle* seat : database->GetJobTitles()) {
        if (seat->IsValid() && !GetDemesne().GetSeatHolder(*seat).IsValid())
            titles.push_back(seat);
    }
    for (CMinorTitle* minor : database->GetMinorTitles()) {
        if (minor->IsValid() && !minor->IsReligiousTitle() && CanGrantMinorTitle(*minor, false, false))
            titles.push_back(minor);
    }
}

int32_t CCharacter::CountAvailableGrants() const
{
    const CTitleDatabase* database = CTitleDatabase::AccessInstance();
    if (database == nullptr)
        return 0;
    int32_t count = 0;
    for (const CJobTitle* seat : database->GetJobTitles()) {
        if (seat->IsValid() && !GetDemesne().GetSeatHolder(*seat).IsValid())
            ++count;
    }
    for (const CMinorTitle* minor : database->GetMinorTitles()) {
        if (minor->IsValid() && !minor->IsReligiousTitle() && CanGrantMinorTitle(*minor, false, false))
            count += minor->GetGrantLimit() - CountMinorTitleHolders(*minor, false);
    }
    return count;
}

bool CCharacter::AcceptTitleFromLiege(CTitle& title)
{
    CCharacter& liege = GetLiege();
    if (GetCouncilJobTitleIndex(nullptr) || !CanReceiveTitle(title, liege, false, false, false, false))
        return false;
    SetEmployer(liege);
    AddToCourt(*this, liege);
    if (const CJobTitle* seat = title.AsJobTitle())
        GiveJobTitle(*seat);
    else if (CMinorTitle* minor = title.AsMinorTitle())
        GiveMinorTitle(*minor, true);
    else if (CLandedTitle* landed = title.AsLandedTitle())
        landed->ChangeHolder(*this);
    SetChanged(true);
    return true;
}

bool CCharacter::GrantOneOfTitles(std::vector<CTitle*>& titles)
{
    for (size_t index = titles.size(); index-- > 0;) {
        CTitle& title = *titles[index];
        if (!AcceptTitleFromLiege(title))
            continue;
        const CMinorTitle* minor = title.AsMinorTitle();
        if (minor == nullptr || minor->GetGrantLimit() <= 0) {
            titles[index] = titles.back();
            titles.pop_back();
        }
        return true;
    }
    return false;
}

void CCharacter::FillCouncilPreferringPowerfulVassals()
{
    const CTitleDatabase* database = CTitleDatabase::AccessInstance();
    if (database == nullptr)
        return;
    std::vector<CTitle*> grantable;
    const std::vector<CCharacter*> vassalList = GetDemesne().GetDirectVassals();
    if (!vassalList.empty()) {
        // Each vassal takes the slot of its rank, or the next free one.
        std::vector<CCharacter*> slots(vassalList.size(), nullptr);
        for (CCharacter* vassal : vassalList) {
            size_t slot = size_t(std::max(0, vassal->GetVassalRank()));
            while (slot < slots.size() && slots[slot] != nullptr)
                ++slot;
            if (slot >= slots.size())
                slot = size_t(std::find(slots.begin(), slots.end(), nullptr) - slots.begin());
            slots[slot] = vassal;
        }
        const std::vector<CJobTitle*>& seats = database->GetJobTitles();
        const size_t seatCount = seats.size();
        std::vector<std::vector<int32_t>> scores(slots.size(), std::vector<int32_t>(seatCount, -1));
        std::vector<CCharacter*> candidates(seatCount, nullptr);
        bool someNotPowerful = false;
        for (size_t seat = 0; seat < seatCount; ++seat) {
            if (seats[seat]->IsViceroy())
                continue;
            int32_t best = CouncilNoScore;
            for (size_t slot = 0; slot < slots.size(); ++slot) {
                if (!slots[slot]->CanReceiveTitle(*seats[seat], *this, false, false, false, false))
                    continue;
                scores[slot][seat] = CouncilSeatScore(*seats[seat], *slots[slot], *this);
                if (scores[slot][seat] > best) {
                    best = scores[slot][seat];
                    candidates[seat] = slots[slot];
                }
            }
            if (candidates[seat] == nullptr || !candidates[seat]->IsPowerfulVassal())
                someNotPowerful = true;
        }
        const int32_t spare = CountAvailableGrants() - int32_t(seatCount);
        const int32_t powerful = PowerfulCountForTier(GetPrimaryTitle().GetTier());
        std::vector<size_t> leftOut;
        for (size_t slot = 0; slot < slots.size() && int32_t(slot) < powerful; ++slot) {
            if (std::find(candidates.begin(), candidates.end(), slots[slot]) == candidates.end())
                leftOut.push_back(slot);
        }
        if (someNotPowerful && int32_t(leftOut.size()) > spare) {
            std::vector<bool> free(seatCount, false);
            for (size_t seat = 0; seat < seatCount; ++seat) {
                if (seats[seat]->IsViceroy())
                    continue;
                if (candidates[seat] != nullptr && candidates[seat]->IsPowerfulVassal())
                    continue;
                free[seat] = true;
                if (candidates[seat] == nullptr)
                    continue;
                const size_t candidateSlot =
                    size_t(std::find(slots.begin(), slots.end(), candidates[seat]) - slots.begin());
                for (size_t slot : leftOut)
                    scores[slot][seat] += std::max(0, scores[candidateSlot][seat]);
            }
            while (int32_t(leftOut.size()) > spare) {
                int32_t best = CouncilNoScore;
                size_t bestEntry = leftOut.size();
                size_t bestSeat = seatCount;
                for (size_t entry = 0; entry < leftOut.size(); ++entry) {
                    for (size_t seat = 0; seat < seatCount; ++seat) {
                        const size_t slot = leftOut[entry];
                        if (!free[seat] ||
                            !slots[slot]->CanReceiveTitle(*seats[seat], *this, false, false, false, false))
                            continue;
                        if (scores[slot][seat] > best) {
                            best = scores[slot][seat];
                            bestEntry = entry;
                            bestSeat = seat;
                        }
                    }
                }
                if (bestEntry == leftOut.size())
                    break;
                candidates[bestSeat] = slots[leftOut[bestEntry]];
                free[bestSeat] = false;
                leftOut[bestEntry] = leftOut.back();
                leftOut.pop_back();
            }
        }
        for (size_t seat = 0; seat < seatCount; ++seat) {
            if (candidates[seat] != nullptr && !seats[seat]->IsViceroy())
                SeatCouncilCandidate(*candidates[seat], *this, *seats[seat]);
        }
        GetGrantableTitles(grantable);
        for (size_t slot : leftOut) {
            if (grantable.empty())
                break;
            if (!slots[slot]->GetCouncilJobTitleIndex(nullptr))
                slots[slot]->GrantOneOfTitles(grantable);
        }
        for (CCharacter* vassal : slots) {
            if (grantable.empty())
                break;
            if (!vassal->GetCouncilJobTitleIndex(nullptr))
                vassal->GrantOneOfTitles(grantable);
        }
    } else {
        GetGrantableTitles(grantable);
    }

    // The courtiers take what is left.
    const std::vector<CCharacter*>& court =
        GetRealmBlock() != nullptr ? GetRealmBlock()->m_Characters : std::vector<CCharacter*>();
    for (CTitle* title : grantable) {
        CJobTitle* seat = title->AsJobTitle();
        if (seat != nullptr && seat->IsViceroy())
            continue;
        if (seat == nullptr) {
            for (CCharacter* courtier : court) {
                if (courtier != this && &courtier->GetEmployer() == this && courtier->AcceptTitleFromLiege(*title))
                    break;
            }
            continue;
        }
        CCharacter* best = nullptr;
        int32_t bestScore = CouncilNoScore;
        for (CCharacter* courtier : court) {
            if (courtier == this || &courtier->GetEmployer() != this || courtier->GetCouncilJobTitleIndex(nullptr))
                continue;
            const int32_t score = CouncilSeatScore(*seat, *courtier, *this);
            if (score > bestScore) {
                bestScore = score;
                best = courtier;
            }
        }
        if (best != nullptr)
            best->AcceptTitleFromLiege(*title);
    }
}

bool CCharacter::CanReceiveAnyCouncilSeat(const CCharacter& grantor) const
{
    const CTitleDatabase* database = CTitleDatabase::AccessInstance();
    if (database == nullptr)
        return false;
    return std::any_of(database->GetJobTitles().begin(), database->GetJobTitles().end(), [&](const CJobTitle* seat) {
        return CanReceiveTitle(*seat, grantor, false, false, false, false);
    });
}

bool CCharacter::CanHoldCouncilPosition(const CCharacter& grantor) const
{
    if (CanReceiveAnyCouncilSeat(grantor))
        return true;
    const CTitleDatabase* database = CTitleDatabase::AccessInstance();
    if (database == nullptr)
        return false;
    return std::any_of(database->GetMinorTitles().begin(), database->GetMinorTitles().end(),
                       [&](const CMinorTitle* minor) {
                           return minor->IsValid() && CanReceiveTitle(*minor, grantor, false, false, false, false);
                       });
}
