// CTrigger and CCompoundTrigger: script conditions evaluated against a scope, and the "and" block of
// them that guards weighted values and their modifiers. Conditions are made by the condition factory,
// which the game installs once; until then a condition block's keys are reported and skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CParser;
class CScope;

class CTrigger : public CPersistent
{
public:
    // Whether the condition holds for the scope.
    virtual bool Evaluate(const CScope& scope) const = 0;
    // The condition's own tooltip line, indented by depth; mode 0 lists the condition as it stands.
    virtual CString GetTooltip(const CScope& scope, int32_t mode, int32_t depth) const = 0;
};

// Makes the condition of one key of a condition block: reads its value and returns it, or returns null
// after reporting the key through the parser.
class CTriggerFactory
{
public:
    virtual ~CTriggerFactory() = default;
    virtual std::unique_ptr<CTrigger> Create(CParser& parser, int32_t key) = 0;
};

// The factory every condition block reads through; null (the default) reports every key "Unexpected".
// Set once at start-up, before any content is read.
void SetTriggerFactory(CTriggerFactory* factory);
CTriggerFactory* GetTriggerFactory();

class CCompoundTrigger : public CTrigger
{
public:
    // Compound kind -1: the plain "and" block.
    explicit CCompoundTrigger(int32_t kind = -1) : m_Kind(kind) {}
    CCompoundTrigger(const CCompoundTrigger&) = delete;
    CCompoundTrigger& operator=(const CCompoundTrigger&) = delete;

    // Every key a child condition.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // One key of a condition block as a child condition, through the factory; false when none was made.
    bool ReadChild(CParser& parser, int32_t key);
    // True when every child holds; stops at the first that fails; true without children.
    bool Evaluate(const CScope& scope) const override;
    CString GetTooltip(const CScope& scope, int32_t mode, int32_t depth) const override;
    // The children's lines, each indented one level below depth; empty without children.
    CString GetConditionsTooltip(const CScope& scope, int32_t mode, int32_t depth) const;

    // Adds a condition another block owns and keeps for the whole run (a scripted score value's).
    void AddBorrowedChild(const CTrigger& child) { m_Children.push_back(&child); }
    void AddChild(std::unique_ptr<CTrigger> child);
    int32_t GetChildCount() const { return int32_t(m_Children.size()); }
    const std::vector<const CTrigger*>& GetChildren() const { return m_Children; }
    int32_t GetKind() const { return m_Kind; }

private:
    int32_t m_Kind;
    // In reading order; the owned ones are also in m_Owned.
    std::vector<const CTrigger*> m_Children;
    std::vector<std::unique_ptr<CTrigger>> m_Owned;
};
