// The session registry: every set-up session under its name, so that a command's sender name leads back
// to the session it was read through.
#pragma once

class CSession;
class CString;

// Appends the session under the name (a name may be entered more than once).
void RegisterSession(const CString& name, CSession* session);
// Removes the session's own entry under the name (another session of the same name keeps its entry).
void UnregisterSession(const CString& name, const CSession* session);
// The first session registered under exactly this name (same length, same bytes), or null.
CSession* FindSessionByName(const CString& name);
// Forgets every entry; the identity system's reset for a new game calls it.
void ClearSessionRegistry();
