// CCouncilJobShortcut: choosing a councillor's job action on the map.
#include "source/controlcommands/counciljobshortcut.h"

#include <algorithm>
#include <memory>

#include "korvathlib/localize.h"
#include "korvathlib/session/session.h"
#include "korvathlib/sound/soundsystem.h"
#include "source/character/character.h"
#include "source/character_action/characteraction.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/characteractioncommand.h"
#include "source/gamestate/currentgamestate.h"
#include "source/map/map.h"
#include "source/orvelidler/orvelidler.h"
#include "source/province/province.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

CCouncilJobShortcut::CCouncilJobShortcut(COrvelIdler& view, const CJobTitle& job) : m_View(&view), m_Job(&job)
{
}

CCharacter& CCouncilJobShortcut::GetHolder() const
{
    const CCharacter& player = CCurrentGameState::GetLocalCharacter();
    return player.GetDemesne().GetSeatHolder(*m_Job);
}

bool CCouncilJobShortcut::IsEnabled() const
{
    return GetHolder().IsValid();
}

CTooltipText CCouncilJobShortcut::GetTooltip() const
{
    CTooltipText tooltip;
    const CCharacter& holder = GetHolder();
    const CCharacterAction& action = holder.GetJobAction();
    if (!holder.IsValid() || !action.IsValid())
        return tooltip;
    tooltip.m_Text = m_Job->GetNameFor(holder) + " " + holder.GetFirstName();
    tooltip.m_Text += action.GetDescription(holder);
    CString reason;
    tooltip.m_Text += "\n" + (holder.CanBeAssignedJob(&reason) ? Localize("CLICK_TO_MOVE") : reason);
    tooltip.m_Description = action.GetLocationText(holder);
    return tooltip;
}

void CCouncilJobShortcut::OnSelect()
{
    const CCharacter& holder = GetHolder();
    if (!holder.IsValid())
        return;
    GetSoundSystem().PlaySoundByName("generic_click_02");
    CharacterActionDatabase::SetSelectedAction(holder.GetJobAction().GetIndex());
    m_PreviousMapMode = m_View->GetMapMode();
    m_View->SetMapMode(COrvelIdler::JobActionMapMode);
}

void CCouncilJobShortcut::OnDeselect()
{
    if (m_View->GetMapMode() == COrvelIdler::JobActionMapMode)
        m_View->SetMapMode(m_PreviousMapMode);
}

void CCouncilJobShortcut::OnMapClick(uint16_t province)
{
    const CMap* map = CMap::AccessInstance();
    if (map == nullptr || province == 0 || province >= map->GetProvinces().size())
        return;
    if (!map->GetProvince(province).GetCountyTitle().GetHolder().IsValid())
        return;
    CCharacter& holder = GetHolder();
    if (!holder.IsValid())
        return;
    CCharacter& player = CCurrentGameState::GetLocalCharacter();
    const CCharacterAction& action = holder.GetJobAction();
    if (!action.IsTargetMet(player, province))
        return;
    CSession* session = m_View->GetSession();
    if (session != nullptr)
        session->PostCommand(new CCharacterActionCommand(player, holder, action.GetKey(), province, true));
}

CString CCouncilJobShortcut::GetName() const
{
    return m_Job->GetKey();
}

void AddCouncilJobShortcuts(COrvelIdler& view)
{
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    if (titles == nullptr)
        return;
    for (const CJobTitle* job : titles->GetJobTitles()) {
        if (!job->IsValid())
            continue;
        const auto& shortcuts = view.GetShortcuts();
        const bool present = std::any_of(shortcuts.begin(), shortcuts.end(), [job](const auto& shortcut) {
            const auto* council = dynamic_cast<const CCouncilJobShortcut*>(shortcut.get());
            return shortcut->GetKind() == CCouncilJobShortcut::Kind && council != nullptr && &council->GetJob() == job;
        });
        if (!present)
            view.AddShortcut(std::make_unique<CCouncilJobShortcut>(view, *job));
    }
}
