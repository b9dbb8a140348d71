// SPDX-License-Identifier: MIT
#pragma once

// While it lives, the calling thread obeys file permission bits even as root: it
// gives up the capabilities that override them and takes them back at the end.
// Capabilities belong to each thread, so the rest of the process is untouched.
class PermissionChecks
{
public:
    PermissionChecks();
    ~PermissionChecks();
    PermissionChecks(const PermissionChecks &) = delete;
    PermissionChecks &operator=(const PermissionChecks &) = delete;

    // False when the thread could not give them up.
    bool inForce() const { return m_inForce; }

private:
    bool m_inForce = true;
    bool m_dropped = false;
};
