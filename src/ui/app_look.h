#pragma once

class QApplication;

namespace ui {

// Right to left for the whole application and the bundled Persian font (Vazirmatn).
// Call once after the QApplication exists; tests call it too so they see what users see.
void applyApplicationLook(QApplication& app);

} // namespace ui
