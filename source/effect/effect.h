// CEffect and CCompoundEffect: a consequence written in script, and the block of such consequences that
// every effect class derives from and that plain effect blocks are made of.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/persistent/persistent.h"

class CParser;
class CScope;
class CToken;

class CEffect : public CPersistent
{
public:
    // A statement whose value is one token instead of a block; whether the token was taken.
    virtual bool ReadValue(const CToken&) { return false; }
    // Runs the effect in the scope.
    virtual void Execute(CScope& scope) = 0;
};

// Owns its children, in the order they stand in the script; the list is never changed after reading.
class CCompoundEffect : public CEffect
{
public:
    CCompoundEffect() = default;
    CCompoundEffect(const CCompoundEffect&) = delete;
    CCompoundEffect& operator=(const CCompoundEffect&) = delete;
    ~CCompoundEffect() override;

    // The keyword factory: one child effect for the statement, appended, read and stamped with its key.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // The children in order.
    void Execute(CScope& scope) override;

    const std::vector<std::unique_ptr<CEffect>>& GetChildren() const { return m_Children; }
    // Appends an effect made in code, as the factory does for a statement.
    void AddChild(std::unique_ptr<CEffect> child) { m_Children.push_back(std::move(child)); }

private:
    // The effect of a keyword the factory knows, appended and read; null for any other key (reported).
    CEffect* CreateEffect(CParser& parser, int32_t key);

    std::vector<std::unique_ptr<CEffect>> m_Children;
};
