// SPDX-License-Identifier: MIT
#pragma once

#include "formats/bytewriter.h"

#include <QList>
#include <QMetaType>

#include <functional>

// Puts a file, or something in a file's place, at path, where nothing is yet; false when
// the file system refuses. A test table takes one in a column.
using MakeFile = std::function<bool(const QString &path)>;
Q_DECLARE_METATYPE(MakeFile)

using formats::writeFile;

// The files that this process holds open.
int openFileCount();

// Something in a file's place that is no regular file.
struct OddFile
{
    const char *name;
    MakeFile make;
};

// Nothing at all, a folder, a FIFO, a link to a device, a dangling link and a link loop
// (on Windows: nothing, a folder and a file held by another program): a reader that
// opens them as files blocks, reads forever, or fails.
QList<OddFile> oddFiles();
