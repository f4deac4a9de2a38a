// CConfirmSaveDialog: the overwrite question and the writing of a save request.
#include "source/savegameinterfaces/confirmsavedialog.h"

#include <memory>

#include "korvathlib/localize.h"
#include "source/gamestate/currentgamestate.h"
#include "source/localizationhelpers.h"
#include "source/savegameinterfaces/savedialogowner.h"
#include "source/savegameinterfaces/saveerrordialog.h"

CConfirmSaveDialog::CConfirmSaveDialog(CSaveDialogOwner& owner, const CSaveRequest& request)
    : m_Owner(owner), m_Request(request)
{
    if (s_Current != nullptr)
        s_Current->Close();
    s_Current = this;
    SetTitle(Localize("CONFIRMSAVETITLE"));
    SetDescription(LocalizeWithVar("CONFIRMSAVETEXT", "NAME", m_Request.name));
    if (m_Request.skipConfirmation) {
        Hide();
        PerformSave();
    }
}

CConfirmSaveDialog::~CConfirmSaveDialog()
{
    if (s_Current == this)
        s_Current = nullptr;
}

void CConfirmSaveDialog::Open(CSaveDialogOwner& owner, const CSaveRequest& request)
{
    owner.AddDialog(std::make_unique<CConfirmSaveDialog>(owner, request));
}

bool CConfirmSaveDialog::PerformSave()
{
    if (m_Request.handler) {
        m_Request.handler(CSaveSelection{m_Request.name, m_Request.ironman || m_Request.bronzeman, m_Request.bronzeman,
                                         m_Request.cloudFile != nullptr});
        Close();
        return true;
    }
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    CString rememberedPath;
    if (state != nullptr) {
        state->SetIronman(m_Request.ironman);
        state->SetBronzeman(m_Request.bronzeman);
        rememberedPath = state->GetIronmanSavePath();
        if (m_Request.ironman)
            state->SetIronmanSavePath(m_Request.path);
    }
    const bool saved =
        m_Request.cloudFile != nullptr
            ? m_Owner.SaveToCloudFile(m_Request.cloudFile, m_Request.refreshMenu, m_Request.compressed) == 0
            : m_Owner.SaveToPath(m_Request.path, m_Request.refreshMenu, m_Request.compressed);
    Close();
    if (saved && m_Request.keepIronmanPath && m_Request.bronzeman && state != nullptr)
        state->SetIronmanInCloud(m_Request.cloudFile != nullptr);
    if (!saved)
        CSaveErrorDialog::OpenWriteError(m_Owner);
    if (!m_Request.keepIronmanPath && m_Request.ironman && state != nullptr)
        state->SetIronmanSavePath(rememberedPath);
    return saved;
}
