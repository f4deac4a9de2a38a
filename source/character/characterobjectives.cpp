// CCharacter: the focus a character takes up, the ambition it sets itself, the plot it leads and its place in
// a society.
#include <cstdint>
#include <memory>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/defines/defines.h"
#include "source/event/onaction.h"
#include "source/focus/focustype.h"
#include "source/focus/focustypedatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/recordpools.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagevariables.h"
#include "source/plot/plot.h"
#include "source/script/scope.h"
#include "source/society_object/society.h"
#include "source/society_object/societytype.h"
#include "source/title/landedtitle.h"

namespace {

void ObjectivesTell(CCharacter& character, const char* message)
{
    CMessageHandler::Instance().PostCharacterMessage(message, CMessageVariables(), &character, &character, nullptr,
                                                     nullptr, 0, nullptr);
}

}  // namespace

const CFocusType* CCharacter::GetFocus() const
{
    return m_RulerData != nullptr ? m_RulerData->m_Focus : nullptr;
}

void CCharacter::SelectFocus(int32_t seed, bool educationOnly)
{
    std::vector<std::pair<const CFocusType*, int64_t>> candidates;
    int64_t total = 0;
    for (const std::unique_ptr<CFocusType>& type : CFocusTypeDatabase::Instance().GetTypes()) {
        if (educationOnly && !type->IsEducation())
            continue;
        const int64_t weight = type->GetWeight(*this).GetRaw();
        if (weight <= 0)
            continue;
        candidates.emplace_back(type.get(), weight);
        total += weight;
    }
    if (candidates.empty())
        return;
    int64_t left = int64_t(uint32_t(seed)) % total;
    const CFocusType* chosen = candidates.back().first;
    for (const auto& [type, weight] : candidates) {
        if (left < weight) {
            chosen = type;
            break;
        }
        left -= weight;
    }
    CCharRulerData& ruler = EnsureRulerData();
    ruler.m_Focus = chosen;
    ruler.m_FocusDate = Today();
    OnAction::Fire("on_focus_selected", *this, nullptr, nullptr);
}

bool CCharacter::CanChangeFocus(CString* reason) const
{
    if (GetFocus() == nullptr)
        return true;
    constexpr int64_t HoursPerYear = int64_t(CDate::HoursPerDay) * CDate::DaysPerYear;
    const int64_t until =
        int64_t(m_RulerData->m_FocusDate.GetHours()) + NDefines::NCharacter::CHANGE_FOCUS_YEARS * HoursPerYear;
    if (int64_t(Today().GetHours()) >= until)
        return true;
    if (reason != nullptr)
        *reason = "CANNOT_CHANGE_FOCUS_UNTIL";
    return false;
}

void CCharacter::AbortFocus()
{
    if (GetFocus() == nullptr)
        return;
    m_RulerData->m_Focus = nullptr;
    ObjectivesTell(*this, "FOCUSABORTED");
}

void CCharacter::AcquireObjective(bool announce, int32_t, const CAmbition& ambition)
{
    CCharRulerData& ruler = EnsureRulerData();
    ruler.m_Ambition = &ambition;
    ruler.m_AmbitionDate = Today();
    if (announce)
        ObjectivesTell(*this, "OBJECTIVEACQUIRED");
}

void CCharacter::StartChosenPlot(int32_t, const CPlotType& type, CCharacter& target)
{
    CCharRulerData& ruler = EnsureRulerData();
    if (ruler.m_Plot != nullptr)
        return;
    ruler.m_Plot = std::make_unique<CPlot>(type, *this, target);
    ruler.m_PlotDate = Today();
}

CPlot* CCharacter::GetPlot() const
{
    return m_RulerData != nullptr ? m_RulerData->m_Plot.get() : nullptr;
}

void CCharacter::CheckSocietyMembership()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (m_RulerData == nullptr || m_RulerData->m_Society < 0 || state == nullptr)
        return;
    const CSociety& society = state->GetRecordPools().GetSocieties().Resolve(uint32_t(m_RulerData->m_Society));
    const CSocietyType& type = society.GetType();
    // A society that is gone, or whose conditions the member no longer meets, lets the member go.
    if (society.IsValid() && (!type.IsValid() || type.GetPotential().Evaluate(CScope(*this, GetNullTitle()))))
        return;
    m_RulerData->m_Society = -1;
    OnAction::Fire("on_character_kicked_from_society", *this, nullptr, nullptr);
}
