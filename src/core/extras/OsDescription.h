#pragma once

#include <QString>

// The operating system for reports: the distribution's name and version from
// os-release and the kernel version, "Linux <kernel>" when os-release cannot be
// read, "Unknown" when neither is known.
QString OsDescription();
// The same from a given os-release file and kernel version.
QString OsDescriptionFrom(const QString& osReleaseFile, const QString& kernelVersion);
