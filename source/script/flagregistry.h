// FlagRegistry: the program-wide numbering of script flag names (and saved event targets), so that flag
// sets and flag tests keep and compare integers instead of texts.
#pragma once

#include <cstdint>
#include <memory>

#include "korvathlib/base/cstring.h"

// One store of names and their indices. Indices are 0, 1, 2, ... in the order in which names were first
// registered, and never change; nothing is removed. Names are exact byte strings: case matters. Any
// thread may use it; each operation holds the store's reader-writer spin lock for one look-up or one
// registration.
class CFlagNameRegistry
{
public:
    // Index -1 stands for no name.
    static constexpr int32_t NoFlag = -1;

    CFlagNameRegistry();
    CFlagNameRegistry(const CFlagNameRegistry&) = delete;
    CFlagNameRegistry& operator=(const CFlagNameRegistry&) = delete;
    ~CFlagNameRegistry();

    // The name's index; a new name is registered with the next index. Two threads registering the same
    // new name get the same index. Only running out of memory fails, and it leaves the store unchanged.
    int32_t GetId(const CString& name);
    // The name's index, or -1 when it was never registered; never registers.
    int32_t FindId(const CString& name) const;
    // "ERROR_FLAG_INDEX" for -1, else the name registered under the index, which callers took from this
    // store. The reference stays valid while other threads register names: names never move.
    const CString& GetName(int32_t id) const;
    int32_t GetCount() const;

private:
    struct SStore;
    std::unique_ptr<SStore> m_Store;
};

// The program's store, through which flag sets, event targets and flag tests number their names.
namespace FlagRegistry {
int32_t GetId(const CString& name);
int32_t FindId(const CString& name);
const CString& GetName(int32_t id);
}  // namespace FlagRegistry
