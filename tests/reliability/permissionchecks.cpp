// SPDX-License-Identifier: MIT
#include "permissionchecks.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Lowers two capabilities in the calling thread's effective set on construction and raises them on
// destruction. The permitted set stays as it was, because a thread can raise only what is still
// permitted there.
constexpr unsigned overrides = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;

bool setOverrides(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    if (on)
        data[0].effective |= data[0].permitted & overrides;
    else
        data[0].effective &= ~overrides;
    return ::syscall(SYS_capset, &header, data) == 0;
}

}

PermissionChecks::PermissionChecks()
{
    // For other users m_inForce keeps its default of true and nothing is restored later.
    if (::geteuid() != 0)
        return;
    m_dropped = setOverrides(false);
    m_inForce = m_dropped;
}

PermissionChecks::~PermissionChecks()
{
    if (m_dropped)
        setOverrides(true);
}
