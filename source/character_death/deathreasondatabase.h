// CDeathReasonDatabase: the death reasons of common/death, in load order.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/persistent/persistent.h"
#include "source/character_death/deathreason.h"

// Filled by the loading task that loads the small databases; read-only afterwards, without a lock.
class CDeathReasonDatabase : public CPersistent
{
public:
    // The program's table, empty until loaded.
    static CDeathReasonDatabase& Instance();

    // Replaces every reason with those of the folder's files: each top-level key is a reason, duplicates
    // kept. When the files give none, the table holds one reason, death_natural, with the defaults.
    void Load();
    // The first reason with the keyword id; the first reason of the table when none has it, and a reason
    // with the defaults while the table is empty.
    const CDeathReason& FindById(int32_t id) const;

    const std::vector<CDeathReason>& GetReasons() const { return m_Reasons; }

private:
    std::vector<CDeathReason> m_Reasons;
};
