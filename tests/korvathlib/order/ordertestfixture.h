// Test support of the command tests: the test command registered as the only prototype, no executions
// recorded yet, and the synchronised generator locked as the application keeps it outside command
// execution; afterwards the prototypes and the identity system's session registry are emptied.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/order/orderfactory.h"
#include "tests/korvathlib/order/ordertestcommand.h"

class COrderTestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearCommandPrototypes();
        RegisterCommandPrototype(std::make_unique<COrderTestCommand>());
        COrderTestCommand::Executions().clear();
        SetSyncRandomDisabled(1);
    }
    void TearDown() override
    {
        SetSyncRandomDisabled(0);
        ClearCommandPrototypes();
        InitIdSystem(0, 1);
    }
};
