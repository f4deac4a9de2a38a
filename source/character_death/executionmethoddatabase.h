// CExecutionMethodDatabase: the execution methods of common/execution_methods, in load order, and the
// choice of the death an executed prisoner dies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/persistent/persistent.h"
#include "source/character_death/executionmethod.h"

class CScope;

// Filled by the loading task that loads the small databases; read-only afterwards, without a lock.
class CExecutionMethodDatabase : public CPersistent
{
public:
    // The program's table, empty until loaded.
    static CExecutionMethodDatabase& Instance();

    // Replaces every method with those of the folder's files; each top-level key must be
    // execution_method, any other is logged "Badly scripted execution_method at" its place and skipped.
    void Load();
    // The keyword id of the death reason of an execution in the scope: every method whose condition holds
    // and whose weight is above 0 is a candidate; largest weight first (ties in load order), the draw
    // r = synchronised random modulo the sum of the weights picks the first candidate that brings r to 0
    // or below when the weights are subtracted in turn. The chosen method's extra effect runs in the scope.
    // With no candidate, death_execution, and no effect runs.
    int32_t ChooseMethod(CScope& scope) const;

    // In load order; the table owns them.
    const std::vector<std::unique_ptr<CExecutionMethod>>& GetMethods() const { return m_Methods; }

private:
    std::vector<std::unique_ptr<CExecutionMethod>> m_Methods;
};
