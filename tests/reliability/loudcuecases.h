// SPDX-License-Identifier: MIT
#pragma once

#include "corpus/cuecases.h"
#include "hearing.h"

// The cue corpus at the level the ear tells from silence, made once for a test program.
inline const QList<corpus::CueCase> &loudCueCases()
{
    static const QList<corpus::CueCase> all = corpus::cueCases(hearing::loud);
    return all;
}
