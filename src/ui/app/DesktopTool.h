#pragma once

class QString;

// The desktop's own small programs offered in the tools menu.
enum class TDesktopTool { TextEditor, Calculator };

// Starts the first program of the kind found on the PATH; does nothing when
// the desktop has none. Returns whether one was started.
bool StartDesktopTool(TDesktopTool tool);
// As StartDesktopTool, telling the operator when no such program is installed.
void RunDesktopTool(TDesktopTool tool);
// True when the desktop names a program for plain text files.
bool DesktopOpensText();
// Opens a text file of the program's folder with the desktop's program for
// text, or in the help window when the desktop has none.
void OpenTextFile(const QString& path);
