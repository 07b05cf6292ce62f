#pragma once

// Installs the document and tool windows into the main window's commands, has the
// main window's document and tool menu entries open through the same classes,
// installs the help extras (daily tip, feedback, about, problem report), and
// removes the documents' temporary copies at exit.
void InstallExtras();
