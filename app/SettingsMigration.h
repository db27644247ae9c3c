#pragma once

#include <QSettings>

// Earlier versions kept the per-user settings (the recent-file list) under a framework's default
// organisation name. At start-up the program moves every key of those settings that the current
// ones lack into them, then empties the earlier ones and removes their file (and its folder when
// that is left empty), so that this happens once and no recent file is lost.
void MoveEarlierSettings(QSettings& earlier, QSettings& settings);
