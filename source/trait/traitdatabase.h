// CTraitDatabase: the traits of the world by index and by key.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"

class CTrait;

class CTraitDatabase
{
public:
    // Created empty on first use.
    static CTraitDatabase& Instance();
    // Deletes the traits; the next Instance makes a new database.
    static void Destroy();

    CTraitDatabase();
    CTraitDatabase(const CTraitDatabase&) = delete;
    CTraitDatabase& operator=(const CTraitDatabase&) = delete;
    ~CTraitDatabase();

    // Every top-level key of the files of common/traits with a block becomes a trait of that key, in file
    // order; the traits' own keys come with the traits' reader and are passed over.
    void Load();
    // Gives the trait the next index; the default trait once the 16-bit indices are used up.
    const CTrait& Add(std::unique_ptr<CTrait> trait);
    // The trait of the index, else the default trait.
    const CTrait& GetTrait(int32_t index) const;
    // The trait of the key, else the default trait.
    const CTrait& FindByKey(const CString& key) const;
    int32_t GetCount() const { return int32_t(m_Traits.size()); }

private:
    std::vector<std::unique_ptr<CTrait>> m_Traits;
};

// The trait of bad indices and unknown keys: never valid, an empty modifier.
const CTrait& GetDefaultTrait();
