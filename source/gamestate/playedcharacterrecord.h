// CPlayedCharacterRecord: one character of a played line: who, from when, and the score it left.
#pragma once

#include <cstdint>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"

class CPlayedCharacterRecord : public CPersistent
{
public:
    CPlayedCharacterRecord() = default;
    CPlayedCharacterRecord(int32_t identity, CFixedPoint score, CDate date)
        : m_Identity(identity), m_Score(score), m_Date(date)
    {
    }

    // identity, score, date.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The character's id.
    int32_t m_Identity = 0;
    // Prestige plus piety: at the record's start, then when the next character took over.
    CFixedPoint m_Score;
    // When the character's part of the line began.
    CDate m_Date = Date_1_1_1;
};
