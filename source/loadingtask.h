// CLoadingTask: a named piece of start-up loading that the loading pool runs on one of its threads.
#pragma once

#include "korvathlib/base/cstring.h"

class CLoadingTask
{
public:
    explicit CLoadingTask(const CString& name) : m_Name(name) {}
    CLoadingTask(const CLoadingTask&) = delete;
    CLoadingTask& operator=(const CLoadingTask&) = delete;
    // The pool deletes its tasks once they have run.
    virtual ~CLoadingTask() = default;

    // The task's work; loaders it calls log their own errors and carry on.
    virtual void Run() = 0;

    const CString& GetName() const { return m_Name; }

private:
    CString m_Name;
};
