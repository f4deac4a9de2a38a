// CDemesne: the succession recalculation of a realm: the line of heirs of every title under its laws, the
// three preview lines, the deferred run of the holder's next day, and the dead first heirs dropped.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/decision/decision.h"
#include "source/decision/decisiondatabase.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/demesne/gavelkinddivision.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/religioustitle.h"
#include "source/title/succession.h"
#include "source/title/successionlaws.h"
#include "source/title/successionregistry.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

using CRealmLineList = CPointerList<CCharacter>;

bool RealmLineIsAlive(const CCharacter& character)
{
    return character.IsValid() && !character.IsDeadForSuccession();
}

bool RealmLineHoldsFamilyPalace(const CLandedTitle& title)
{
    return title.GetHolding().IsValid() && title.IsFamilyPalace();
}

CCharacter& RealmLineOverlord(const CCharacter& character)
{
    const CCharRealmBlock* realm = character.GetRealmBlock();
    return realm != nullptr && realm->m_Overlord != nullptr ? *realm->m_Overlord : GetNullCharacter();
}

// The character's liege, or for a character that is its own liege its overlord link.
CCharacter& RealmLineLiegeOrOverlord(const CCharacter& character)
{
    CCharacter& liege = character.GetLiege();
    return &liege == &character ? RealmLineOverlord(character) : liege;
}

void RealmLineAppendUnique(CRealmLineList& target, const CRealmLineList& source)
{
    source.ForEach([&target](CCharacter* character) {
        if (!target.Contains(character))
            target.PushBack(character);
    });
}

// Inserts by score while the list holds fewer than six or the score beats the last; the seventh drops out
// and the threshold rises to the last entry's score.
void RealmLineInsertCapped(CRealmLineList& list, CCharacter& candidate, int64_t& threshold)
{
    if (int64_t(candidate.GetSuccessionScore()) <= threshold)
        return;
    list.InsertByScore(&candidate);
    if (list.GetCount() > CLandedTitle::MaxSuccessionLine)
        list.RemoveNode(list.GetTail());
    if (list.GetCount() == CLandedTitle::MaxSuccessionLine)
        threshold = list.GetTail()->value->GetSuccessionScore();
}

int32_t RealmLineAgeInDays(const CCharacter& character)
{
    const int32_t hours = CCharacter::Today().GetHours() - character.GetBirthDate().GetHours();
    return std::max(hours / CDate::HoursPerDay, 0);
}

bool RealmLineIsPurpleAdult(const CCharacter& character)
{
    const CTrait& purple = CTraitDatabase::Instance().FindByKey("born_in_the_purple");
    return (!character.IsChild() && purple.IsValid() && character.HasTrait(uint16_t(purple.GetIndex()))) ||
           character.HasFlaggedListEntry();
}

// The pseudo-random term of a patrician election: two steps of the game's generator seeded with the day
// number and the holder's id, the same on every peer.
int32_t RealmLinePatricianRandom(uint32_t seed)
{
    const uint32_t first = seed * 214013u + 2531011u;
    const uint32_t second = first * 214013u + 2531011u;
    return int32_t((((second >> 16) & 0x7fffu) << 15) + ((first >> 16) & 0x7fffu));
}

bool RealmLineDividedLaw(int32_t law)
{
    return law == SUCCESSION_GAVELKIND || law == SUCCESSION_ELECTIVE_GAVELKIND;
}

// Laws under which a lesser title keeps a line of its own instead of sharing its law title's.
bool RealmLineKeepsOwnLine(int32_t law)
{
    return RealmLineDividedLaw(law) || law == SUCCESSION_FEUDAL_ELECTIVE || law == SUCCESSION_TANISTRY ||
           law == SUCCESSION_PATRICIAN_ELECTIVE || law == SUCCESSION_PAPAL;
}

// Moves a parent in the line directly in front of its child: the mother before a son under cognatic, the
// father before a daughter under enatic-cognatic; each parent once.
void RealmLineMoveParentsForward(CRealmLineList& target, int32_t genderLaw, const CCharacter& holder)
{
    const bool cognatic = genderLaw == GENDER_COGNATIC;
    std::vector<const CCharacter*> moved;
    for (CRealmLineList::SNode* node = target.GetHead(); node != nullptr; node = node->next) {
        CCharacter& child = *node->value;
        if (child.IsFemale() == cognatic)
            continue;
        CCharacter& parent = cognatic ? child.GetMother() : child.GetFather();
        const CCharacter& otherParent = cognatic ? child.GetFather() : child.GetMother();
        if (&otherParent == &holder || !target.Contains(&parent) || !RealmLineIsAlive(parent) ||
            std::find(moved.begin(), moved.end(), &parent) != moved.end())
            continue;
        moved.push_back(&parent);
        target.Remove(&parent);
        target.InsertBefore(&parent, node);
    }
}

// The holder's court: the living characters the holder hosts, in the world's order; the holder is left out.
void RealmLineCourt(const CCharacter& holder, std::vector<CCharacter*>& court)
{
    court.clear();
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    for (CCharacter* member : state->GetCharacterManager().GetCharacters()) {
        if (member != &holder && &member->GetHost() == &holder && RealmLineIsAlive(*member))
            court.push_back(member);
    }
}

// A score of the elective kind stored as the succession score; scores past the 32-bit range are capped.
void RealmLineSetScore(CCharacter& candidate, int64_t score)
{
    candidate.SetSuccessionScore(uint32_t(std::clamp<int64_t>(score, 0, INT32_MAX)));
}

}  // namespace

void CDemesne::UpdateRealm(int32_t law, bool defer, bool randomise)
{
    if (m_Titles.empty())
        return;
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (defer || (state != nullptr && !state->AreRealmUpdatesEnabled())) {
        m_RealmUpdatePending = true;
        return;
    }
    CCharacter& holder = *m_Holder;
    CLandedTitle& primary = *m_Titles.front();
    const bool realLines = law == SUCCESSION_NONE;
    if (realLines) {
        m_RealmUpdatePending = false;
        ++m_RealmUpdates;
        // The preview lines of the laws the holder's high titles could adopt. A law decision passes its
        // potential while it exists; its conditions come with the script framework.
        bool primogeniture = false;
        bool seniority = holder.IsTopOfGovernmentGroup(false, false);
        bool ultimogeniture = false;
        const CDecisionDatabase& decisions = CDecisionDatabase::Instance();
        for (const CLandedTitle* title : std::vector<CLandedTitle*>(m_Titles)) {
            if (title->GetTier() < TITLE_TIER_KINGDOM && title != &primary)
                break;
            primogeniture = primogeniture || decisions.FindLaw("succ_primogeniture").IsValid();
            seniority = seniority || decisions.FindLaw("succ_seniority").IsValid();
            ultimogeniture = ultimogeniture || decisions.FindLaw("succ_ultimogeniture").IsValid();
            if (primogeniture && seniority && ultimogeniture)
                break;
        }
        if (primogeniture)
            UpdateRealm(SUCCESSION_PRIMOGENITURE, false, false);
        if (seniority)
            UpdateRealm(SUCCESSION_SENIORITY, false, false);
        if (ultimogeniture)
            UpdateRealm(SUCCESSION_ULTIMOGENITURE, false, false);
    }

    CGavelkindDivision division(*this);
    if (realLines)
        division.Plan();

    const CReligion& holderReligion = holder.GetReligion();
    const std::vector<CLandedTitle*> titles = m_Titles;
    for (CLandedTitle* titlePointer : titles) {
        CLandedTitle& title = *titlePointer;
        if (title.GetTier() == TITLE_TIER_BARONY && title.IsPrimaryBarony())
            continue;
        CRealmLineList scratch;
        CRealmLineList* target = &scratch;
        if (!realLines) {
            target = title.AccessPreviewLineOfLaw(law);
            target->ForEach([&title](CCharacter* character) {
                if (CCharRulerData* ruler = character->GetRulerData())
                    std::erase(ruler->m_PreviewLineTitles, &title);
            });
            target->Clear();
        } else {
            if (division.IsDivisionTitle(title))
                continue;
            title.ClearSuccessionLine();
            title.PurgeInvalidSuccessionVotes();
        }

        CLandedTitle& lawTitle = title.GetSuccessionLawTitle();
        const int32_t lawOfLawTitle = lawTitle.GetSuccessionLaw();
        const CSuccession& handler = CSuccessionRegistry::Instance().GetHandlerFor(title);
        if (lawOfLawTitle == SUCCESSION_NOMAD && handler.UsesOwnCandidates()) {
            CRealmLineList collected;
            handler.CollectCandidates(title, lawTitle, collected);
            RealmLineAppendUnique(*target, collected);
        }
        if (lawOfLawTitle != SUCCESSION_NOMAD && &title != &lawTitle && !RealmLineKeepsOwnLine(lawOfLawTitle)) {
            // The title shares its law title's line.
            if (!realLines) {
                if (const CRealmLineList* shared = lawTitle.AccessPreviewLineOfLaw(law))
                    RealmLineAppendUnique(*target, *shared);
            } else {
                for (CCharacter* heir : std::vector<CCharacter*>(lawTitle.GetLineOfSuccession()))
                    title.AddToSuccessionLine(*heir);
            }
        } else {
            int32_t working = RealmLineDividedLaw(lawOfLawTitle) ? SUCCESSION_PRIMOGENITURE : lawOfLawTitle;
            int32_t gender = lawTitle.GetGenderLaw();
            if (!realLines)
                working = law;
            if (working == SUCCESSION_APPOINTMENT && &holder.GetLiege() == &holder &&
                !RealmLineOverlord(holder).IsValid())
                working = SUCCESSION_PRIMOGENITURE;
            bool done = false;

            const int32_t primaryLaw = primary.GetSuccessionLaw();
            if (realLines && !done && (primaryLaw == SUCCESSION_FEUDAL_ELECTIVE || primaryLaw == SUCCESSION_TANISTRY) &&
                &title != &primary && &title != &lawTitle && primary.GetHeir().IsValid()) {
                CCharacter& elected = primary.GetHeir();
                if (title.GetTier() >= TITLE_TIER_KINGDOM || !elected.HoldsTitles()) {
                    target->PushBack(&elected);
                    done = true;
                } else {
                    working = SUCCESSION_PRIMOGENITURE;
                    gender = GENDER_COGNATIC;
                }
            }

            if (realLines && !done && primaryLaw == SUCCESSION_PATRICIAN_ELECTIVE) {
                if (&title == &primary) {
                    // The holder and every vassal with a family palace stand; the holder through the first
                    // of the seniority preview line.
                    std::vector<CCharacter*> gathered;
                    gathered.reserve(20);
                    if (holder.GetFamilyPalaceTitle().IsValid())
                        gathered.push_back(&holder);
                    for (CCharacter* vassal : m_DirectVassals) {
                        if (vassal->GetFamilyPalaceTitle().IsValid())
                            gathered.push_back(vassal);
                    }
                    const CRealmLineList& seniorityLine = primary.GetPreviewLine(CLandedTitle::PREVIEW_SENIORITY);
                    const int32_t factor = NDefines::NEconomy::DOGE_SUCC_RANDOM_FACTOR;
                    const uint32_t days =
                        uint32_t((CCharacter::Today().GetHours() - CDate::YearZero) / CDate::HoursPerDay);
                    const int32_t random = RealmLinePatricianRandom(days + holder.GetId());
                    for (CCharacter* gatheredCharacter : gathered) {
                        CCharacter* candidate = gatheredCharacter;
                        if (candidate == &holder) {
                            if (seniorityLine.IsEmpty())
                                continue;
                            candidate = seniorityLine.GetHead()->value;
                        }
                        if (target->Contains(candidate))
                            continue;
                        int32_t score =
                            candidate->GetPatricianScore(gatheredCharacter->GetFamilyPalaceTitle(), nullptr, true);
                        if (randomise && factor > 0)
                            score += random % factor;
                        candidate->SetSuccessionScore(uint32_t(score));
                        target->InsertByScore(candidate);
                    }
                    done = true;
                } else {
                    const CLandedTitle& capitalCounty = holder.GetFirstCounty();
                    const bool takesElected = !RealmLineHoldsFamilyPalace(title) &&
                                              (&title == &lawTitle || &title == &holder.GetFirstCounty() ||
                                               title.GetTier() == primary.GetTier() ||
                                               (capitalCounty.IsValid() && capitalCounty.IsDeJureLiegeOrSelf(title)));
                    CCharacter& elected = primary.GetHeir();
                    if (takesElected) {
                        if (elected.IsValid())
                            target->PushBack(&elected);
                        done = true;
                    } else if (elected.IsValid()) {
                        const bool bothPlayers = holder.GetRulerData() != nullptr &&
                                                 elected.GetRulerData() != nullptr &&
                                                 (holder.GetRulerData()->m_Flags2 & RULER2_HUMAN) != 0 &&
                                                 (elected.GetRulerData()->m_Flags2 & RULER2_HUMAN) != 0;
                        if ((!bothPlayers && holder.TestSuccessionRelation(elected, SUCCESSION_PATRICIAN_ELECTIVE)) ||
                            (primary.GetTier() == TITLE_TIER_COUNTY && title.GetTier() == TITLE_TIER_BARONY &&
                             title.IsPrimaryBarony())) {
                            target->PushBack(&elected);
                            done = true;
                        } else {
                            working = holder.GetFamilyPalaceTitle().GetSuccessionLaw();
                        }
                    }
                }
            }

            if (realLines && !done && primaryLaw == SUCCESSION_PAPAL) {
                // The electors of the holder's faith name the successor; the election stands until its
                // choice dies.
                if (!holder.IsInReligiousSuccession())
                    holder.StartReligiousSuccessionVote(CTitleDatabase::Instance().GetReligiousTitle(holderReligion),
                                                        false);
                CCharacter& successor = holder.GetReligiousSuccessor();
                if (successor.IsValid() && !target->Contains(&successor))
                    target->PushBack(&successor);
            }

            const bool descent =
                working == SUCCESSION_TURKISH || working == SUCCESSION_PRIMOGENITURE ||
                working == SUCCESSION_ULTIMOGENITURE ||
                (realLines && (working == SUCCESSION_FEUDAL_ELECTIVE || working == SUCCESSION_TANISTRY) &&
                 lawTitle.GetSuccessionVotes().empty());
            if (!done && descent) {
                const bool turkish = working == SUCCESSION_TURKISH;
                const bool reverse = working == SUCCESSION_ULTIMOGENITURE;
                holder.SetSuccessionScore(UINT32_MAX);
                CRealmLineList otherSex;
                CollectDescendantHeirs(holder, *target, otherSex, gender, turkish, title, lawTitle, 0, false, reverse);
                CRealmLineList ancestorsPreferred;
                CRealmLineList ancestorsOther;
                CollectAncestorLineHeirs(holder, ancestorsPreferred, ancestorsOther, gender, turkish, lawTitle, title,
                                         0, reverse);
                const bool singleSex = gender == GENDER_AGNATIC || gender == GENDER_ENATIC;
                if (otherSex.IsEmpty() || singleSex) {
                    RealmLineAppendUnique(*target, ancestorsPreferred);
                } else {
                    RealmLineAppendUnique(*target, otherSex);
                    if (gender == GENDER_COGNATIC || gender == GENDER_ENATIC_COGNATIC)
                        RealmLineMoveParentsForward(*target, gender, holder);
                    RealmLineAppendUnique(*target, ancestorsPreferred);
                }
            }

            if (!done && (working == SUCCESSION_SENIORITY || (descent && target->IsEmpty()))) {
                const bool purple = lawTitle.HasFlag(TITLE_FLAG_PURPLE_BORN_HEIRS);
                const bool palace = holder.GetFamilyPalaceTitle().IsValid();
                const bool designates = holder.CanDesignateHeir();
                // -1: every score enters until six stand.
                int64_t threshold = -1;
                for (CCharacter* member : holder.GetDynasty().GetMembers()) {
                    if (!RealmLineIsAlive(*member) || member == &title.GetHolder() || member->HasBastardTrait() ||
                        !title.CanInherit(*member, true))
                        continue;
                    uint32_t score = uint32_t(RealmLineAgeInDays(*member)) * 1000u;
                    if (member->IsFemale()) {
                        if (gender == GENDER_AGNATIC)
                            continue;
                        if (gender == GENDER_COGNATIC)
                            score /= 100;
                    } else {
                        if (gender == GENDER_ENATIC)
                            continue;
                        if (gender == GENDER_ENATIC_COGNATIC)
                            score /= 100;
                    }
                    if (purple && !palace && !RealmLineIsPurpleAdult(*member))
                        score /= 100;
                    if (designates && member != &GetDesignatedHeir())
                        score /= 100;
                    if (palace && !member->GetTitleIndexedFlag())
                        score /= 100;
                    member->SetSuccessionScore(score);
                    RealmLineInsertCapped(*target, *member, threshold);
                }
            }

            if (!done && working == SUCCESSION_CATHOLIC_BISHOPRIC) {
                if (&title == &primary) {
                    if (!lawTitle.GetSuccessionVotes().empty())
                        target->PushBack(lawTitle.GetSuccessionVotes().front().candidate);
                } else if (realLines) {
                    for (CCharacter* heir : std::vector<CCharacter*>(primary.GetLineOfSuccession()))
                        target->PushBack(heir);
                }
            }

            if (!done && working == SUCCESSION_APPOINTMENT) {
                CCharacter& appointer = RealmLineLiegeOrOverlord(holder);
                if (appointer.IsValid())
                    target->PushBack(&appointer);
            }

            if (!done && working == SUCCESSION_OPEN_ELECTIVE && !lawTitle.GetControlledReligion().IsValid()) {
                // Bands, orders, rebels, pirates and a religious head's titles elect within the title's faith;
                // every other title within the holder's.
                const CLandedTitle& headTitle = CTitleDatabase::Instance().GetReligiousHeadTitle(holderReligion);
                const bool titleFaith = lawTitle.HasFlag(TITLE_FLAG_MERCENARY) ||
                                        lawTitle.HasFlag(TITLE_FLAG_HOLY_ORDER) || lawTitle.IsRebel() ||
                                        lawTitle.IsPirate() ||
                                        (headTitle.IsValid() && &headTitle.GetHolder() == &holder);
                const bool withFamily = lawTitle.HasFlag(TITLE_FLAG_HOLY_ORDER);
                std::vector<CCharacter*> court;
                RealmLineCourt(holder, court);
                for (CCharacter* candidate : court) {
                    if (candidate == &lawTitle.GetHolder() || &candidate->GetEmployer() != &candidate->GetHost() ||
                        candidate->IsChild() || target->Contains(candidate))
                        continue;
                    const CCharRulerData* ruler = candidate->GetRulerData();
                    if (ruler != nullptr &&
                        std::any_of(ruler->m_HeirTitles.begin(), ruler->m_HeirTitles.end(),
                                    [&holder](const CLandedTitle* headed) { return &headed->GetHolder() != &holder; }))
                        continue;
                    if (&candidate->GetReligion() != (titleFaith ? &lawTitle.GetReligion() : &holderReligion))
                        continue;
                    const int32_t score = GetElectiveCandidateScore(*candidate, gender, withFamily);
                    if (score > 0) {
                        candidate->SetSuccessionScore(uint32_t(score));
                        target->InsertByScore(candidate);
                    }
                }
                // The vassals of the law title who themselves elect openly stand beside the court.
                for (const CLandedTitle* vassalTitle : lawTitle.GetDeFactoVassals()) {
                    CCharacter& candidate = vassalTitle->GetHolder();
                    if (vassalTitle->GetSuccessionLaw() != SUCCESSION_OPEN_ELECTIVE || !candidate.IsValid() ||
                        candidate.IsChild() || target->Contains(&candidate))
                        continue;
                    if (titleFaith ? &candidate.GetReligion() != &lawTitle.GetReligion()
                                   : &candidate.GetReligion().GetGroup() != &holderReligion.GetGroup())
                        continue;
                    const int32_t score =
                        GetElectiveCandidateScore(candidate, gender, lawTitle.HasFlag(TITLE_FLAG_HOLY_ORDER));
                    if (score > 0) {
                        candidate.SetSuccessionScore(uint32_t(score));
                        target->InsertByScore(&candidate);
                    }
                }
            }

            if (!done && (working == SUCCESSION_FEUDAL_ELECTIVE || working == SUCCESSION_TANISTRY) &&
                target->IsEmpty()) {
                CRealmLineList voted;
                for (const CLandedTitle::SSuccessionVote& vote : lawTitle.GetSuccessionVotes()) {
                    if (!voted.Contains(vote.candidate)) {
                        vote.candidate->SetSuccessionScore(0);
                        voted.PushBack(vote.candidate);
                    }
                    vote.candidate->SetSuccessionScore(vote.candidate->GetSuccessionScore() + uint32_t(vote.weight));
                }
                int64_t threshold = 0;
                voted.ForEach([&](CCharacter* candidate) { RealmLineInsertCapped(*target, *candidate, threshold); });
            }

            if (!realLines) {
                while (target->GetCount() > CLandedTitle::MaxSuccessionLine)
                    target->RemoveNode(target->GetTail());
                target->RemoveIf([](const CCharacter* candidate) { return !RealmLineIsAlive(*candidate); });
            } else if (target->IsEmpty() && working != SUCCESSION_OPEN_ELECTIVE &&
                       working != SUCCESSION_CATHOLIC_BISHOPRIC && working != SUCCESSION_OFFMAP &&
                       !RealmLineHoldsFamilyPalace(title)) {
                const bool revolt = title.HasFlag(TITLE_FLAG_TEMPORARY) || title.HasFlag(TITLE_FLAG_MAJOR_REVOLT);
                CCharacter& overlord = RealmLineOverlord(holder);
                const CLandedTitle* top = &title;
                while (top->GetLiege().IsValid() && &top->GetLiege().GetHolder() == &holder)
                    top = &top->GetLiege();
                const CLandedTitle& liegeTitle = top->GetLiege();
                if (handler.UsesOwnCandidates()) {
                    // The law's own heir of last resort; a null one leaves the line empty.
                    CRealmLineList fallback;
                    handler.GetFallbackHeir(title, lawTitle, fallback);
                    fallback.ForEach([target](CCharacter* heir) {
                        if (heir->IsValid() && !target->Contains(heir))
                            target->PushBack(heir);
                    });
                } else if (primaryLaw == SUCCESSION_PATRICIAN_ELECTIVE && &title != &primary) {
                    for (CCharacter* heir : std::vector<CCharacter*>(primary.GetLineOfSuccession()))
                        target->PushBack(heir);
                } else if (overlord.IsValid() && !revolt) {
                    target->PushBack(&overlord);
                } else if (liegeTitle.IsValid() && liegeTitle.GetHolder().IsValid() &&
                           &liegeTitle.GetHolder() != &holder && !revolt) {
                    target->PushBack(&liegeTitle.GetHolder());
                } else {
                    for (const CLandedTitle* vassalTitle : lawTitle.GetDeFactoVassals()) {
                        CCharacter& candidate = vassalTitle->GetHolder();
                        if (!candidate.IsValid() || &candidate == &holder || target->Contains(&candidate) ||
                            &candidate.GetGovernment() != &holder.GetGovernment())
                            continue;
                        uint32_t score = uint32_t(10 * candidate.GetDemesne().GetRealmTierScore(true));
                        if (&candidate.GetReligion() != &holderReligion)
                            score = &candidate.GetReligion().GetGroup() == &holderReligion.GetGroup() ? score / 20 : 0;
                        if (&candidate.GetCulture() != &holder.GetCulture())
                            score /= &candidate.GetCulture().GetGroup() == &holder.GetCulture().GetGroup() ? 5 : 10;
                        if (candidate.IsFemale() ? gender == GENDER_AGNATIC : gender == GENDER_ENATIC)
                            continue;
                        if (candidate.IsFemale() ? gender == GENDER_COGNATIC : gender == GENDER_ENATIC_COGNATIC)
                            score /= 100;
                        candidate.SetSuccessionScore(score);
                        target->InsertByScore(&candidate);
                    }
                }
                if (target->IsEmpty() && !revolt && !handler.UsesOwnCandidates()) {
                    // The court: the holder's choice among those it keeps.
                    std::vector<CCharacter*> court;
                    RealmLineCourt(holder, court);
                    for (CCharacter* candidate : court) {
                        if (&candidate->GetEmployer() != &candidate->GetHost())
                            continue;
                        const CReligion& religion = candidate->GetReligion();
                        if (&religion.GetGroup() != &holderReligion.GetGroup())
                            continue;
                        if (candidate->IsFemale() ? gender == GENDER_AGNATIC : gender == GENDER_ENATIC)
                            continue;
                        int64_t score = GetElectiveCandidateScore(*candidate, gender, false);
                        if (&religion != &holderReligion)
                            score /= 20;
                        if (&candidate->GetCulture() != &holder.GetCulture())
                            score /= &candidate->GetCulture().GetGroup() == &holder.GetCulture().GetGroup() ? 5 : 10;
                        if (&candidate->GetLatestSpouse(false) == &holder)
                            score *= 100;
                        if (candidate->IsFemale() ? gender == GENDER_COGNATIC : gender == GENDER_ENATIC_COGNATIC)
                            score /= 100;
                        if (score > 0) {
                            RealmLineSetScore(*candidate, score);
                            target->InsertByScore(candidate);
                        }
                    }
                }
            }
        }

        if (realLines) {
            title.AppendToSuccessionLine(scratch);
            title.TrimSuccessionLine(CLandedTitle::MaxSuccessionLine);
        } else {
            target->ForEach([&title](CCharacter* character) {
                std::vector<CLandedTitle*>& titlesOfCharacter = character->EnsureRulerData().m_PreviewLineTitles;
                if (std::find(titlesOfCharacter.begin(), titlesOfCharacter.end(), &title) == titlesOfCharacter.end())
                    titlesOfCharacter.push_back(&title);
            });
        }
    }

    if (!realLines)
        return;
    division.Distribute();
    DropDeadHeirs();
}

void CDemesne::DropDeadHeirs()
{
    for (CLandedTitle* title : std::vector<CLandedTitle*>(m_Titles)) {
        CCharacter& heir = title->GetHeir();
        if (heir.IsValid() && !RealmLineIsAlive(heir))
            title->RemoveFromSuccessionLine(heir);
    }
}

int32_t CDemesne::GetElectiveCandidateScore(const CCharacter& candidate, int32_t genderLaw, bool withFamily) const
{
    if (&candidate.GetEmployer() != m_Holder)
        return -1;
    // Q15: 15 fraction bits.
    constexpr int64_t One = int64_t(1) << 15;
    const CCharRulerData* ruler = candidate.GetRulerData();
    const int64_t prestige = candidate.GetPrestige().GetRaw();
    const int64_t piety = candidate.GetPiety().GetRaw();
    const int64_t wealth = ruler != nullptr ? ruler->m_Money[MONEY_WEALTH].GetRaw() : 0;
    int64_t score = prestige * One / 1000000 + int64_t(candidate.GetAge()) * One +
                    500 * int64_t(candidate.GetDemesne().GetRealmTierScore(true)) * One;
    if (withFamily) {
        score += piety * One / 1000000 + wealth * One / CFixedPoint64::Scale;
        for (const CCharacter* parent : {&candidate.GetFather(), &candidate.GetMother()}) {
            if (parent->IsValid() && parent->GetPrimaryTitle().IsValid())
                score += 2000 * int64_t(parent->GetPrimaryTitle().GetTier()) * One;
        }
    } else {
        score += piety / 10 * One / 1000000 + 100 * wealth * One / CFixedPoint64::Scale;
    }
    if (candidate.IsFemale()) {
        if (genderLaw == GENDER_AGNATIC)
            score = 0;
        else if (genderLaw == GENDER_COGNATIC)
            score /= 10;
    } else {
        if (genderLaw == GENDER_ENATIC)
            score = 0;
        else if (genderLaw == GENDER_ENATIC_COGNATIC)
            score /= 10;
    }
    return int32_t(std::clamp<int64_t>(score / One, INT32_MIN, INT32_MAX));
}
