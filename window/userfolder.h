#pragma once

#include <QString>

// The per-user folder: Documents/Vellora (not created here).
QString UserFolder();
