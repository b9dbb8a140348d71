# SPDX-License-Identifier: MIT
# Sourced: the Qt that the cross builds are made from. It is Debian's qt6-base,
# whose source they unpack and whose moc, rcc and uic they run.
qt_version=6.4.2
