// CSaveConversionMappings: the religions and society types that keys of older saves stand for, read from
// common/save_conversion.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "korvathlib/base/cstring.h"

class CParser;
class CReligion;
class CSocietyType;

// Consulted by the save readers only for a key that names no current religion or society type. The
// mappings keep the current key each old key stands for and look it up when asked, so they stay right
// when the religion or society tables are loaded again.
class CSaveConversionMappings
{
public:
    // The program's mappings, created empty on first use.
    static CSaveConversionMappings& AccessInstance();

    // Forgets every mapping, then reads every ".txt" file of common/save_conversion in listing order.
    void Load();
    // The top-level statements of one file: religions and societies blocks; any other key is reported
    // "Unexpected" and skipped. A later pair for the same old key replaces the earlier one.
    void ReadFile(CParser& parser);
    // Both maps empty again.
    void Clear();

    // The current religion the old key stands for; the null religion when none is mapped or the mapped
    // key names no religion.
    const CReligion& MapReligion(const CString& oldKey) const;
    // The same for the keyword id of an old society type key; the default society type when none.
    const CSocietyType& MapSociety(int32_t oldKeyword) const;

private:
    // Keyword id of the old key -> the current religion key.
    std::unordered_map<int32_t, CString> m_Religions;
    // Keyword id of the old key -> keyword id of the current society type key (0 when it had none).
    std::unordered_map<int32_t, int32_t> m_Societies;
};
