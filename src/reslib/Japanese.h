#pragma once
// The program speaks Japanese as a Japanese desktop does: Qt's own translations of its
// standard dialogs and buttons (はい, いいえ, キャンセル, 色を選択) and the Japanese locale for
// dates. The program's own texts are Japanese already.

class QCoreApplication;

// Sets the Japanese locale as the default and installs Qt's Japanese translations on `app`.
// False when the translations are not installed; the standard texts then stay English.
bool installJapanese(QCoreApplication& app);
