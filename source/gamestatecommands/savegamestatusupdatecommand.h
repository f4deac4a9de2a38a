// CSavegameStatusUpdateCommand: savegame_status_update, a joining player's progress in receiving and
// loading the save.
#pragma once

#include <cstdint>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CSavegameStatusUpdateCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_savegame_status_update;

    CSavegameStatusUpdateCommand() : CGameCommand(Keyword) {}
    CSavegameStatusUpdateCommand(int32_t machineId, CFixedPoint downloadStatus, bool loading)
        : CGameCommand(Keyword), m_MachineId(machineId), m_DownloadStatus(downloadStatus), m_Loading(loading)
    {
    }

    // `player`, `download_status` and `loading_status`, and only then the envelope.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // The recorded progress only grows: the download status rises, the loading status once set stays.
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    // Sent by the host or by the player's own machine; a refusal is logged.
    bool IsValid() override;
    bool IsAllowedWhileJoining() const override { return true; }

    int32_t GetMachineId() const { return m_MachineId; }
    CFixedPoint GetDownloadStatus() const { return m_DownloadStatus; }
    bool IsLoading() const { return m_Loading; }

private:
    int32_t m_MachineId = 0;
    CFixedPoint m_DownloadStatus;
    bool m_Loading = false;
};
