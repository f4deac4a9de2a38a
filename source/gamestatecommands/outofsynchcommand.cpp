// COutOfSynchCommand: its members and the report on every peer.
#include "source/gamestatecommands/outofsynchcommand.h"

#include <memory>

#include "korvathlib/application/telemetry.h"
#include "korvathlib/base/log/logfilename.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/localize.h"
#include "korvathlib/log/randomlog.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/random.h"
#include "qvn_core/exception.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestatecommands/commandmembers.h"
#include "source/localizationhelpers.h"
#include "source/orvelidler/dialogwindow.h"
#include "source/orvelidler/orvelidler.h"

COutOfSynchCommand::COutOfSynchCommand(const CString& name, const CString& message)
    : CGameCommand(Keyword), m_Name(name), m_Message(message.substr(0, MaxMessageLength))
{
}

CString COutOfSynchCommand::GetSavePath()
{
    return "logs/" + LogPrefix + "OOS_Save" + LogPostfix + ".vlm";
}

void COutOfSynchCommand::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    writer.WriteKey(KW_name);
    writer.WriteString(m_Name);
    writer.WriteKey(KW_message);
    writer.WriteString(m_Message);
}

int32_t COutOfSynchCommand::ReadMember(CParser& parser, int32_t key)
{
    if (key == KW_name)
        ReadTextMember(parser, m_Name);
    else if (key == KW_message)
        ReadTextMember(parser, m_Message);
    else
        return CGameCommand::ReadMember(parser, key);
    return parser.SkipValue();
}

void COutOfSynchCommand::Execute()
{
    const CString logPath = LogFilePath("randomlog");
    try {
        CRandomLog::Instance().WriteToFile(logPath);
    } catch (const CFileException& exception) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Could not write " << logPath << ": " << exception.GetDescription();
    }
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    COrvelIdler* view = state != nullptr ? state->GetInterface() : nullptr;
    if (view != nullptr) {
        auto dialog = std::make_unique<CDialogWindow>("DefaultInfoDialog");
        dialog->SetTitle(Localize("OOS_TITLE"));
        dialog->SetDescription(LocalizeWith2Vars("OOS_DESC", "PLAYER", m_Name, "MESSAGE", m_Message));
        view->AddDialog(std::move(dialog));
        if (!view->IsForcedPause())
            view->TogglePause(false, m_Name);
        if (GetRandomLogLevel() > 1)
            view->SaveToPath(GetSavePath(), true, true);
    }
    SendTelemetryEvent("OOS", {{"message", m_Message}});
}

CGameCommand* COutOfSynchCommand::Clone(const CString& senderName) const
{
    auto* clone = new COutOfSynchCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
