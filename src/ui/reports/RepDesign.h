#pragma once

// Installs the report designer, so that "设计" of the template list opens it.
void InstallReportDesigner();
