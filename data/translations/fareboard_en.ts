<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>DataIo</name>
    <message>
        <source>インデックスが有効範囲にありません。</source>
        <translation>Subscript out of range.</translation>
    </message>
    <message>
        <source>型が一致しません。</source>
        <translation>Type mismatch.</translation>
    </message>
    <message>
        <source>オーバーフローしました。</source>
        <translation>Overflow.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>日付の選択</source>
        <translation>Choose a date</translation>
    </message>
</context>
<context>
    <name>DigitDialog</name>
    <message>
        <source>0と空白は表示しない（-1はそのまま表示）</source>
        <translation>Show nothing for 0 and blank (-1 as it is)</translation>
    </message>
    <message>
        <source>0と空白は「0」と表示する（-1はそのまま表示）</source>
        <translation>Show &quot;0&quot; for 0 and blank (-1 as it is)</translation>
    </message>
    <message>
        <source>-1は「0」と表示し、0は表示しない</source>
        <translation>Show &quot;0&quot; for -1, nothing for 0</translation>
    </message>
    <message>
        <source>0、-1、空白はすべて「0」と表示する</source>
        <translation>Show &quot;0&quot; for 0, -1 and blank</translation>
    </message>
    <message>
        <source> 桁</source>
        <translation> digits</translation>
    </message>
    <message>
        <source>表示設定</source>
        <translation>Display settings</translation>
    </message>
    <message>
        <source>この表示器の桁数：%1 桁</source>
        <translation>Digits of this display: %1</translation>
    </message>
    <message>
        <source>0・-1・空白の表示</source>
        <translation>Showing 0, -1 and blank</translation>
    </message>
    <message>
        <source>表示を左へずらす桁数：</source>
        <translation>Digits to shift left:</translation>
    </message>
    <message>
        <source>先頭を0で埋める桁数（0で埋めない）：</source>
        <translation>Digits to pad with 0 (0: no padding):</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FarePanel</name>
    <message>
        <source>ルミナRir4</source>
        <translation>Lumina Rir4</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>予備の整理券番号</source>
        <translation>Spare ticket number</translation>
    </message>
    <message>
        <source>整理券番号 %1</source>
        <translation>Ticket number %1</translation>
    </message>
    <message>
        <source>予備の運賃</source>
        <translation>Spare fare</translation>
    </message>
    <message>
        <source>運賃 %1</source>
        <translation>Fare %1</translation>
    </message>
    <message>
        <source>時計の時</source>
        <translation>Clock hours</translation>
    </message>
    <message>
        <source>時計の分</source>
        <translation>Clock minutes</translation>
    </message>
    <message>
        <source>停名</source>
        <translation>Stop name</translation>
    </message>
</context>
<context>
    <name>PanelPicture</name>
    <message>
        <source>エラーです。<byte value="xd"/>
<byte value="xd"/>
エラーコード：</source>
        <translation>An error occurred.<byte value="xd"/>
<byte value="xd"/>
Error code: </translation>
    </message>
    <message>
        <source>&#x3000;内部的なエラーです。しらさぎ交通へ報告してください。エラー場所：frmCtl.Option4_Click()</source>
        <translation> Internal error. Please report it to Shirasagi Kotsu. Where: frmCtl.Option4_Click()</translation>
    </message>
    <message>
        <source>&#x3000;画像ファイルが見つからないか、指定している場所が不正です。</source>
        <translation> The picture file is missing, or its place is not valid.</translation>
    </message>
    <message>
        <source>&#x3000;デバイスエラーもしくは準備が出来ていません。</source>
        <translation> Device error, or the device is not ready.</translation>
    </message>
    <message>
        <source>&#x3000;指定した画像の内容が不正です。この部分では扱えません。</source>
        <translation> The picture&apos;s content is not valid. It cannot be used here.</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>ルミナRir4</source>
        <translation>Lumina Rir4</translation>
    </message>
    <message>
        <source>エラー Code:</source>
        <translation>Error Code:</translation>
    </message>
    <message>
        <source><byte value="xd"/>
内容:</source>
        <translation><byte value="xd"/>
Description:</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
音声、バックライト、会社と表示倍率のファイル: </source>
        <translation><byte value="xd"/>
<byte value="xd"/>
File of the voice, backlight, company and scale: </translation>
    </message>
</context>
<context>
    <name>Replay</name>
    <message>
        <source>系統が設定されていません: 系統を入力して、リセットを押して下さい。</source>
        <translation>No route is set: key a route and press Reset.</translation>
    </message>
    <message>
        <source>%1: 停留所が%2ありますが、系統%3の停留所は%4です。</source>
        <translation>%1: it has %2 stops, but route %3 has %4.</translation>
    </message>
</context>
<context>
    <name>RideRecorder</name>
    <message>
        <source>%1系統</source>
        <translation>Route %1</translation>
    </message>
    <message>
        <source>%1系統 %2→%3 %4</source>
        <translation>Route %1 %2→%3 %4</translation>
    </message>
</context>
<context>
    <name>RouteEntry</name>
    <message>
        <source>指定した系統のデータがありません...</source>
        <translation>There is no data for this route...</translation>
    </message>
    <message>
        <source>指定した系統はデータの数が0(未登録)の可能性があります...</source>
        <translation>This route may have no data (0 records)...</translation>
    </message>
    <message>
        <source>指定した区間はデータの数よりも多いです...<byte value="xd"/>
  解決法：正しい区間を入力して下さい.</source>
        <translation>The section is beyond the route&apos;s data...<byte value="xd"/>
  Remedy: key a valid section.</translation>
    </message>
    <message>
        <source>ファイルを読み込めません。</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>ファイルにこれ以上データがありません。</source>
        <translation>The file holds no more data.</translation>
    </message>
</context>
<context>
    <name>RouteFiles</name>
    <message>
        <source>行き先のないリンク</source>
        <translation>a link to nothing</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>a file</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>FIFO (名前付きパイプ)</source>
        <translation>a FIFO (named pipe)</translation>
    </message>
    <message>
        <source>デバイス</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>ソケット</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>ファイルではないもの</source>
        <translation>not a file</translation>
    </message>
    <message>
        <source>ファイル %1 がありません。</source>
        <translation>The file %1 does not exist.</translation>
    </message>
    <message>
        <source>%1 は%2で、読めるファイルではありません。</source>
        <translation>%1 is %2, not a readable file.</translation>
    </message>
    <message>
        <source>到着 Arrival</source>
        <translation>Arrival</translation>
    </message>
    <message>
        <source>発車 Departure</source>
        <translation>Departure</translation>
    </message>
    <message>
        <source>停留所がひとつもありません。</source>
        <translation>There are no stops.</translation>
    </message>
    <message>
        <source>停留所が%1を超えています。</source>
        <translation>There are more than %1 stops.</translation>
    </message>
    <message>
        <source>最初の停留所に発車時刻がありません。</source>
        <translation>The first stop has no departure time.</translation>
    </message>
    <message>
        <source>最後の停留所に到着時刻がありません。</source>
        <translation>The last stop has no arrival time.</translation>
    </message>
    <message>
        <source>時刻が 00:00:00～99:59:59 の外です。</source>
        <translation>The time is outside 00:00:00 to 99:59:59.</translation>
    </message>
    <message>
        <source>時刻がその前の時刻より早くなっています。</source>
        <translation>The time is earlier than the time before it.</translation>
    </message>
    <message>
        <source>%1行目の%2番目の値 (%3): </source>
        <translation>Line %1, value %2 (%3): </translation>
    </message>
    <message>
        <source>%1行目: </source>
        <translation>Line %1: </translation>
    </message>
    <message>
        <source>読み込めません (%1)。</source>
        <translation>It cannot be read (%1).</translation>
    </message>
    <message>
        <source>%1バイトを超えていて、時刻表としては大きすぎます。</source>
        <translation>It is over %1 bytes, too large for a timetable.</translation>
    </message>
    <message>
        <source>見出しが &quot;Arrival,Departure&quot; ではありません。</source>
        <translation>The heading is not &quot;Arrival,Departure&quot;.</translation>
    </message>
    <message>
        <source>値が%1個あります (Arrival,Departure の2個のはずです)。</source>
        <translation>It has %1 values (there should be 2: Arrival,Departure).</translation>
    </message>
    <message>
        <source>時刻 HH:MM:SS ではありません。</source>
        <translation>The time is not HH:MM:SS.</translation>
    </message>
    <message>
        <source>%1行目の%2番目の値: </source>
        <translation>Line %1, value %2: </translation>
    </message>
    <message>
        <source>案内放送は使えません: %1</source>
        <translation>Announcements unavailable: %1</translation>
    </message>
    <message>
        <source>%1バイトあり、案内放送のファイルの上限 %2バイトを超えています。</source>
        <translation>It has %1 bytes, over the %2-byte limit of an announcement file.</translation>
    </message>
    <message>
        <source>空のファイルです。</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>引用符 &quot; が閉じていません。</source>
        <translation>A quote &quot; is not closed.</translation>
    </message>
    <message>
        <source>引用符 &quot; の使い方が正しくありません。</source>
        <translation>A quote &quot; is used wrongly.</translation>
    </message>
    <message>
        <source>値が%1個あります (文, StepFlag, SoundFlag の3個のはずです)。</source>
        <translation>It has %1 values (there should be 3: text, StepFlag, SoundFlag).</translation>
    </message>
    <message>
        <source>-32768～32767 の整数ではありません。</source>
        <translation>It is not a whole number from -32768 to 32767.</translation>
    </message>
    <message>
        <source>案内放送は使えません: %1: %2</source>
        <translation>Announcements unavailable: %1: %2</translation>
    </message>
    <message>
        <source>系統%1には時刻表がありません: %2</source>
        <translation>Route %1 has no timetable: %2</translation>
    </message>
    <message>
        <source>%1 には英語の停留所名が%2個ありますが、運賃データの停留所は%3個です。</source>
        <translation>%1 has %2 English stop names, but the fare data has %3 stops.</translation>
    </message>
    <message>
        <source>英語の停留所名は使えません (日本語だけで表示します): %1</source>
        <translation>The English stop names cannot be used (shown in Japanese only): %1</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>エラー Code:</source>
        <translation>Error Code:</translation>
    </message>
    <message>
        <source><byte value="xd"/>
内容:</source>
        <translation><byte value="xd"/>
Description:</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
この設定ファイルは終了時に </source>
        <translation><byte value="xd"/>
<byte value="xd"/>
At exit this settings file is kept as </translation>
    </message>
    <message>
        <source> として残します。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。</source>
        <translation>File not found.</translation>
    </message>
    <message>
        <source>ファイルの終わりを超えて入力しようとしました。</source>
        <translation>Input past end of file.</translation>
    </message>
    <message>
        <source>書き込みできません。</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>パス名が無効です。</source>
        <translation>Path not found.</translation>
    </message>
    <message>
        <source>ディスクの空き容量が不足しています。</source>
        <translation>Disk full.</translation>
    </message>
    <message>
        <source>デバイス I/O エラーです。</source>
        <translation>Device I/O error.</translation>
    </message>
    <message>
        <source>プロパティの値が不正です。</source>
        <translation>Invalid property value.</translation>
    </message>
    <message>
        <source>オーバーフローしました。</source>
        <translation>Overflow.</translation>
    </message>
    <message>
        <source>書き込みできません。共有フォルダー (/tmp など) にある他の利用者のリンクはたどりません。</source>
        <translation>Permission denied. Links of other users in a shared folder (such as /tmp) are not followed.</translation>
    </message>
    <message>
        <source>設定ファイルは別のプログラムが使用中です</source>
        <translation>The settings file is in use by another program</translation>
    </message>
    <message>
        <source>（プロセス %1）</source>
        <translation> (process %1)</translation>
    </message>
    <message>
        <source>。<byte value="xd"/>
このプログラムは終了時に設定を保存しません。<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>.<byte value="xd"/>
This program will not save the settings at exit.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>SystemSpeech</name>
    <message>
        <source>標準</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>女声 1</source>
        <translation>Female 1</translation>
    </message>
    <message>
        <source>女声 2</source>
        <translation>Female 2</translation>
    </message>
    <message>
        <source>男声 1</source>
        <translation>Male 1</translation>
    </message>
    <message>
        <source>男声 2</source>
        <translation>Male 2</translation>
    </message>
    <message>
        <source>アナウンサー</source>
        <translation>Announcer</translation>
    </message>
    <message>
        <source>声</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>速さ</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>試聴</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>英語で試聴</source>
        <translation>Try in English</translation>
    </message>
</context>
<context>
    <name>VersionText</name>
    <message>
        <source>機種：</source>
        <translation>Model: </translation>
    </message>
    <message>
        <source>バージョン：</source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>運賃表示器シミュレーター</source>
        <translation>Fare display board simulator</translation>
    </message>
</context>
<context>
    <name>frmCtl</name>
    <message>
        <source>集中操作盤</source>
        <translation>Operator console</translation>
    </message>
    <message>
        <source>ルミナケーション - 型番:</source>
        <translation>Luminacation - Model: </translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>数字キー %1（テンキーの %1 も）</source>
        <translation>Digit key %1 (also %1 on the keypad)</translation>
    </message>
    <message>
        <source>リセット（Enter キー）</source>
        <translation>Reset (Enter key)</translation>
    </message>
    <message>
        <source>データ戻し（Page Up キー）</source>
        <translation>Data back (Page Up key)</translation>
    </message>
    <message>
        <source>データ送り（Page Down キー）</source>
        <translation>Data forward (Page Down key)</translation>
    </message>
    <message>
        <source>テンキー</source>
        <translation>Ten-key pad</translation>
    </message>
    <message>
        <source>系統・区間表示</source>
        <translation>Route and section display</translation>
    </message>
    <message>
        <source>系統番号</source>
        <translation>Route number</translation>
    </message>
    <message>
        <source>区間番号</source>
        <translation>Section number</translation>
    </message>
    <message>
        <source>系統</source>
        <translation>Rte</translation>
    </message>
    <message>
        <source>区間</source>
        <translation>Sec</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>系統・区間リスト</source>
        <translation>Route and section lists</translation>
    </message>
    <message>
        <source>系統設定</source>
        <translation>Set route</translation>
    </message>
    <message>
        <source>系&#x3000;統</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>系統 1桁目</source>
        <translation>Route digit 1</translation>
    </message>
    <message>
        <source>系統 2桁目</source>
        <translation>Route digit 2</translation>
    </message>
    <message>
        <source>系統 3桁目</source>
        <translation>Route digit 3</translation>
    </message>
    <message>
        <source>系統 4桁目</source>
        <translation>Route digit 4</translation>
    </message>
    <message>
        <source>系統 5桁目</source>
        <translation>Route digit 5</translation>
    </message>
    <message>
        <source>系統と区間の区切り</source>
        <translation>Route and section divider</translation>
    </message>
    <message>
        <source>区間 1桁目</source>
        <translation>Section digit 1</translation>
    </message>
    <message>
        <source>区間 2桁目</source>
        <translation>Section digit 2</translation>
    </message>
    <message>
        <source>区間 3桁目</source>
        <translation>Section digit 3</translation>
    </message>
    <message>
        <source>データ戻し</source>
        <translation>Data back</translation>
    </message>
    <message>
        <source>データ送り</source>
        <translation>Data fwd</translation>
    </message>
    <message>
        <source>表示消去</source>
        <translation>Display clear</translation>
    </message>
    <message>
        <source>音合使用不可</source>
        <translation>Speech off</translation>
    </message>
    <message>
        <source>音声合成放送</source>
        <translation>Speech announcements</translation>
    </message>
    <message>
        <source>戻し</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>放送戻し</source>
        <translation>Announcement back</translation>
    </message>
    <message>
        <source>送り</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>放送送り</source>
        <translation>Announcement next</translation>
    </message>
    <message>
        <source>放送停止</source>
        <translation>Stop announcement</translation>
    </message>
    <message>
        <source>調整</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>放送調整</source>
        <translation>Adjust the voice</translation>
    </message>
    <message>
        <source>バックライト</source>
        <translation>Backlight</translation>
    </message>
    <message>
        <source>スクロールと深夜料金</source>
        <translation>Scroll and late-night fare</translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙ速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙ速度の値</source>
        <translation>Scroll speed value</translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙ間隔</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙ間隔の値</source>
        <translation>Scroll pause value</translation>
    </message>
    <message>
        <source>深夜料金</source>
        <translation>Night fare</translation>
    </message>
    <message>
        <source>設定...</source>
        <translation>Options...</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>整理券プレビューの開閉</source>
        <translation>Open or close the ticket preview</translation>
    </message>
    <message>
        <source>整理券プレビュー</source>
        <translation>Ticket preview</translation>
    </message>
    <message>
        <source>整理券プレビューの画像</source>
        <translation>Ticket preview picture</translation>
    </message>
    <message>
        <source>プレビューする整理券</source>
        <translation>Ticket to preview</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>整理券プレビューを開きます</source>
        <translation>Opens the ticket preview</translation>
    </message>
    <message>
        <source>ルミナの終了確認</source>
        <translation>Quit Lumina</translation>
    </message>
    <message>
        <source>ルミナを終了しますか？</source>
        <translation>Quit Lumina?</translation>
    </message>
    <message>
        <source>整理券プレビューを隠します</source>
        <translation>Hides the ticket preview</translation>
    </message>
    <message>
        <source>自動運行...</source>
        <translation>Auto run...</translation>
    </message>
    <message>
        <source>音合使用可</source>
        <translation>Speech on</translation>
    </message>
    <message>
        <source>言語 / Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>表示言語は次の起動から変わります。</source>
        <translation>The language changes at the next start.</translation>
    </message>
    <message>
        <source>英語表示</source>
        <translation>English names</translation>
    </message>
    <message>
        <source>日本語のみ</source>
        <translation>Japanese only</translation>
    </message>
    <message>
        <source>日本語と英語を交互に</source>
        <translation>Japanese and English in turn</translation>
    </message>
    <message>
        <source>切り替え時間</source>
        <translation>Time per name</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>frmOption</name>
    <message>
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>プラグインの指定を解除</source>
        <translation>Clear the plug-in</translation>
    </message>
    <message>
        <source>「なし」、1,2...</source>
        <translation>&quot;Nashi&quot; (none), 1,2...</translation>
    </message>
    <message>
        <source>「なし」、2,3...</source>
        <translation>&quot;Nashi&quot; (none), 2,3...</translation>
    </message>
    <message>
        <source>「無券」、1,2...</source>
        <translation>&quot;Muken&quot; (no ticket), 1,2...</translation>
    </message>
    <message>
        <source>「無券」、2,3...</source>
        <translation>&quot;Muken&quot; (no ticket), 2,3...</translation>
    </message>
    <message>
        <source>「券なし」、1,2...</source>
        <translation>&quot;Ken nashi&quot; (kana), 1,2...</translation>
    </message>
    <message>
        <source>「券なし」、2,3...</source>
        <translation>&quot;Ken nashi&quot; (kana), 2,3...</translation>
    </message>
    <message>
        <source>「券無し」、1,2...</source>
        <translation>&quot;Ken nashi&quot; (kanji), 1,2...</translation>
    </message>
    <message>
        <source>「券無し」、2,3...</source>
        <translation>&quot;Ken nashi&quot; (kanji), 2,3...</translation>
    </message>
    <message>
        <source>(無地)、1,2...</source>
        <translation>(blank), 1,2...</translation>
    </message>
    <message>
        <source>(無地)、2,3...</source>
        <translation>(blank), 2,3...</translation>
    </message>
    <message>
        <source> （既定の表示）</source>
        <translation> (default)</translation>
    </message>
    <message>
        <source>Waveサウンド(*.wav)</source>
        <translation>Wave sound (*.wav)</translation>
    </message>
    <message>
        <source>MIDIサウンド(*.mid)</source>
        <translation>MIDI sound (*.mid)</translation>
    </message>
    <message>
        <source>ビットマップ(*.bmp)</source>
        <translation>Bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>GIF画像(*.gif)</source>
        <translation>GIF picture (*.gif)</translation>
    </message>
    <message>
        <source>JPEG画像(*.jpg)</source>
        <translation>JPEG picture (*.jpg)</translation>
    </message>
    <message>
        <source>フォルダーを選択してください</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>フォルダーを開くファイルマネージャーが見つかりません。
%1</source>
        <translation>No file manager is found to open the folder.
%1</translation>
    </message>
    <message>
        <source>（フォルダーの指定なし）</source>
        <translation>(no folder set)</translation>
    </message>
    <message>
        <source>パネル画像の選択</source>
        <translation>Choose a panel picture</translation>
    </message>
    <message>
        <source>サウンドの選択</source>
        <translation>Choose a sound</translation>
    </message>
    <message>
        <source>---&gt; 可能</source>
        <translation>---&gt; yes</translation>
    </message>
    <message>
        <source>---&gt; 不可</source>
        <translation>---&gt; no</translation>
    </message>
    <message>
        <source>日付の印字 </source>
        <translation>Prints the date </translation>
    </message>
    <message>
        <source>時刻の印字 </source>
        <translation>Prints the time </translation>
    </message>
    <message>
        <source>系統番号の印字 </source>
        <translation>Prints the route number </translation>
    </message>
    <message>
        <source>停名の印字 </source>
        <translation>Prints the stop name </translation>
    </message>
    <message>
        <source>バーコード印字 </source>
        <translation>Prints a barcode </translation>
    </message>
    <message>
        <source>バーコード本数 ---&gt; %1</source>
        <translation>Barcodes ---&gt; %1</translation>
    </message>
    <message>
        <source>バーコード系統方式 </source>
        <translation>Barcode route scheme </translation>
    </message>
    <message>
        <source>---&gt; 連番式</source>
        <translation>---&gt; serial number</translation>
    </message>
    <message>
        <source>---&gt; 系統番号＋往復フラグ</source>
        <translation>---&gt; route number + direction flag</translation>
    </message>
    <message>
        <source>設定可能な系統範囲 ---&gt; 1 ～ %1</source>
        <translation>Routes it takes ---&gt; 1 to %1</translation>
    </message>
    <message>
        <source>停留所認識範囲 ---&gt; %1 ～ %2</source>
        <translation>Stops it knows ---&gt; %1 to %2</translation>
    </message>
    <message>
        <source>社名切り替え:</source>
        <translation>Company switch:</translation>
    </message>
    <message>
        <source>整理券プラグイン(*.4SP)</source>
        <translation>Ticket plug-in (*.4SP)</translation>
    </message>
    <message>
        <source>プラグインの選択</source>
        <translation>Choose a plug-in</translation>
    </message>
    <message>
        <source>プラグインロードエラー</source>
        <translation>Plug-in load error</translation>
    </message>
    <message>
        <source>指定したファイルはプラグインでないか、内容が不正です</source>
        <translation>The file is not a plug-in, or its content is not valid</translation>
    </message>
    <message>
        <source>運賃データと放送用データ</source>
        <translation>Fare data and announcement data</translation>
    </message>
    <message>
        <source>パネルと整理券番号表示</source>
        <translation>Panel and ticket numbers</translation>
    </message>
    <message>
        <source>デジタル部品と情報用数字</source>
        <translation>Digit cells and information numbers</translation>
    </message>
    <message>
        <source>停名の設定</source>
        <translation>Stop names</translation>
    </message>
    <message>
        <source>サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）</source>
        <translation>Sounds (leave the file name empty for a sound not to play)</translation>
    </message>
    <message>
        <source>整理券プレビュー</source>
        <translation>Ticket preview</translation>
    </message>
    <message>
        <source>運賃データと&#x3000;放送用データ</source>
        <translation>Data folders</translation>
    </message>
    <message>
        <source>サウンド</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;整理券&#x3000;&#x3000;&#x3000;プレビュー</source>
        <translation>Ticket preview</translation>
    </message>
    <message>
        <source>運賃データ(*.hy3)のあるフォルダー：</source>
        <translation>Fare data (*.hy3) folder:</translation>
    </message>
    <message>
        <source>運賃データのフォルダー</source>
        <translation>Fare data folder</translation>
    </message>
    <message>
        <source>運賃データのフォルダーを選択</source>
        <translation>Choose the fare data folder</translation>
    </message>
    <message>
        <source>上記運賃データの場所をエクスプローラで開く</source>
        <translation>Open the fare data folder in the file manager</translation>
    </message>
    <message>
        <source>放送用データ(*****Tp.csv)のあるフォルダー：</source>
        <translation>Announcements (*****Tp.csv) folder:</translation>
    </message>
    <message>
        <source>放送用データのフォルダー</source>
        <translation>Announcement data folder</translation>
    </message>
    <message>
        <source>放送用データのフォルダーを選択</source>
        <translation>Choose the announcement data folder</translation>
    </message>
    <message>
        <source>上記放送用データの場所をエクスプローラで開く</source>
        <translation>Open the announcement folder in the file manager</translation>
    </message>
    <message>
        <source>整理券番号自動表示</source>
        <translation>Ticket numbers</translation>
    </message>
    <message>
        <source>整理券番号自動表示機能を使用</source>
        <translation>Show ticket numbers</translation>
    </message>
    <message>
        <source>※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。</source>
        <translation>* Clear the box above when the user panel has the numbers drawn on it.</translation>
    </message>
    <message>
        <source>整理券番号のバックライトカラー(文字色)</source>
        <translation>Ticket number colour by backlight</translation>
    </message>
    <message>
        <source>OFF：</source>
        <translation>OFF:</translation>
    </message>
    <message>
        <source>整理券番号の文字色 OFF</source>
        <translation>Ticket number colour OFF</translation>
    </message>
    <message>
        <source>ON1：</source>
        <translation>ON1:</translation>
    </message>
    <message>
        <source>整理券番号の文字色 ON1</source>
        <translation>Ticket number colour ON1</translation>
    </message>
    <message>
        <source>ON2：</source>
        <translation>ON2:</translation>
    </message>
    <message>
        <source>整理券番号の文字色 ON2</source>
        <translation>Ticket number colour ON2</translation>
    </message>
    <message>
        <source>整理券番号表示設定</source>
        <translation>Ticket number style</translation>
    </message>
    <message>
        <source>数字が1桁の番号は頭に0を付け足す</source>
        <translation>Put a 0 before one-digit numbers</translation>
    </message>
    <message>
        <source>本体パネル</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>内蔵しているパネルを自動で割り当てる</source>
        <translation>Use the built-in panels automatically</translation>
    </message>
    <message>
        <source>個別に設定する</source>
        <translation>Set each one</translation>
    </message>
    <message>
        <source>バックライトOFF時の画像：</source>
        <translation>Picture at backlight OFF:</translation>
    </message>
    <message>
        <source>内蔵</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>ユーザーパネル</source>
        <translation>User panel</translation>
    </message>
    <message>
        <source>バックライトOFF時の画像ファイル</source>
        <translation>Picture file at backlight OFF</translation>
    </message>
    <message>
        <source>バックライトOFF時の画像を選択</source>
        <translation>Choose the picture at backlight OFF</translation>
    </message>
    <message>
        <source>ON1の画像：</source>
        <translation>Picture at ON1:</translation>
    </message>
    <message>
        <source>ON1の画像ファイル</source>
        <translation>Picture file at ON1</translation>
    </message>
    <message>
        <source>ON1の画像を選択</source>
        <translation>Choose the picture at ON1</translation>
    </message>
    <message>
        <source>ON2の画像：</source>
        <translation>Picture at ON2:</translation>
    </message>
    <message>
        <source>ON2の画像ファイル</source>
        <translation>Picture file at ON2</translation>
    </message>
    <message>
        <source>ON2の画像を選択</source>
        <translation>Choose the picture at ON2</translation>
    </message>
    <message>
        <source>注意書きの帯</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出た部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、余白部分はグレーになりますのでご注意ください。</source>
        <translation>* Use a user panel picture made for the current model.                  A larger picture is cut off at the right and the bottom; a smaller one is shown from the top left, and the rest is grey.</translation>
    </message>
    <message>
        <source>デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）</source>
        <translation>Background and text colours of the digit cells (a clock has the same colours)</translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>Back:</translation>
    </message>
    <message>
        <source>デジタル部品の背景色</source>
        <translation>Digit cell background colour</translation>
    </message>
    <message>
        <source>未発光時の文字色：</source>
        <translation>Unlit text:</translation>
    </message>
    <message>
        <source>デジタル部品の未発光時の文字色</source>
        <translation>Digit cell unlit text colour</translation>
    </message>
    <message>
        <source>発光時の文字色：</source>
        <translation>Lit text:</translation>
    </message>
    <message>
        <source>デジタル部品の発光時の文字色</source>
        <translation>Digit cell lit text colour</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>情報用数字の設定</source>
        <translation>Information numbers</translation>
    </message>
    <message>
        <source>停留所の順番（区間・個数）を、&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;  コマ目に表示する。</source>
        <translation>Show stop order in cell                           (section, count)</translation>
    </message>
    <message>
        <source>停留所の順番を表示するコマ</source>
        <translation>Cell that shows the stop&apos;s position</translation>
    </message>
    <message>
        <source>0から数える</source>
        <translation>From 0</translation>
    </message>
    <message>
        <source>整理券番号を、  &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;コマ目に表示する。</source>
        <translation>In cell                               show the ticket number</translation>
    </message>
    <message>
        <source>整理券番号を表示するコマ</source>
        <translation>Cell that shows the ticket number</translation>
    </message>
    <message>
        <source>系統番号を、  &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;コマ目に表示する。</source>
        <translation>In cell                            show the route number</translation>
    </message>
    <message>
        <source>系統番号を表示するコマ</source>
        <translation>Cell that shows the route number</translation>
    </message>
    <message>
        <source>データの&#x3000;&#x3000;&#x3000;  &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;列目の値を、  &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;コマ目に表示する。</source>
        <translation>Column                     value in cell</translation>
    </message>
    <message>
        <source>値を表示するデータの列</source>
        <translation>Data column of the value to show</translation>
    </message>
    <message>
        <source>データの値を表示するコマ</source>
        <translation>Cell that shows the data value</translation>
    </message>
    <message>
        <source>デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、これら情報用数字は運賃の表示よりも優先されます。</source>
        <translation>To shift digits or pad them with zeros, double-click each cell. Information numbers take precedence over fares.</translation>
    </message>
    <message>
        <source>デジタル部品のプレビュー</source>
        <translation>Digit cell preview</translation>
    </message>
    <message>
        <source>停名部分の設定</source>
        <translation>Stop name strip</translation>
    </message>
    <message>
        <source>停名部分の背景色</source>
        <translation>Stop name background colour</translation>
    </message>
    <message>
        <source>文字色：</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>停名部分の文字色</source>
        <translation>Stop name text colour</translation>
    </message>
    <message>
        <source>フォントオプション：</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>停名部分のフォントオプション</source>
        <translation>Stop name font</translation>
    </message>
    <message>
        <source>太字（表示の不具合はサポート対象外）</source>
        <translation>Bold (display faults not supported)</translation>
    </message>
    <message>
        <source>「次は」の表示設定(データの最初は「次は」は表示されません)</source>
        <translation>&quot;Tsugi wa&quot; (Next) prefix (never shown at the first stop)</translation>
    </message>
    <message>
        <source>「次は」表示オプション：</source>
        <translation>&quot;Tsugi wa&quot; prefix:</translation>
    </message>
    <message>
        <source>「次は」表示オプション</source>
        <translation>&quot;Tsugi wa&quot; prefix</translation>
    </message>
    <message>
        <source>「次は」の文字色：</source>
        <translation>Prefix colour:</translation>
    </message>
    <message>
        <source>「次は」の文字色</source>
        <translation>&quot;Tsugi wa&quot; colour</translation>
    </message>
    <message>
        <source>「次は」のフォントオプション</source>
        <translation>&quot;Tsugi wa&quot; font</translation>
    </message>
    <message>
        <source>系統設定時のサウンド：</source>
        <translation>Route-set sound:</translation>
    </message>
    <message>
        <source>系統設定時のサウンド</source>
        <translation>Sound when a route is set</translation>
    </message>
    <message>
        <source>系統設定時のサウンドを選択</source>
        <translation>Choose the sound when a route is set</translation>
    </message>
    <message>
        <source>リセット時のサウンド：</source>
        <translation>Sound at Reset:</translation>
    </message>
    <message>
        <source>リセット時のサウンド</source>
        <translation>Sound at Reset</translation>
    </message>
    <message>
        <source>リセット時のサウンドを選択</source>
        <translation>Choose the sound at Reset</translation>
    </message>
    <message>
        <source>送り・戻し時のサウンド...</source>
        <translation>Data forward/back sounds...</translation>
    </message>
    <message>
        <source>放送前のサウンド...</source>
        <translation>Pre-announcement sounds...</translation>
    </message>
    <message>
        <source>送り・戻し時のサウンド</source>
        <translation>Sound at data forward/back</translation>
    </message>
    <message>
        <source>再生方法</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>同期再生(サウンドが完全に再生された後で運賃切り替え)</source>
        <translation>Synchronous (the fare changes after the sound ends)</translation>
    </message>
    <message>
        <source>非同期再生(サウンドを再生しながら運賃切り替え)</source>
        <translation>Asynchronous (the fare changes while the sound plays)</translation>
    </message>
    <message>
        <source>常に右記のサウンドを鳴らす</source>
        <translation>Always play this sound:</translation>
    </message>
    <message>
        <source>送り・戻し時に常に鳴らすサウンド</source>
        <translation>Sound always played at data forward/back</translation>
    </message>
    <message>
        <source>送り・戻し時に常に鳴らすサウンドを選択</source>
        <translation>Choose the sound always played at data forward/back</translation>
    </message>
    <message>
        <source>運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）</source>
        <translation>Play the sound below by a column of the fare data (*.hy3) (no sound when its value is not 1 to 3)</translation>
    </message>
    <message>
        <source>運賃データの                        &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;列目                     のデータが、</source>
        <translation>Column  of  fare data:</translation>
    </message>
    <message>
        <source>サウンドを判断するデータの列</source>
        <translation>Data column that picks the sound</translation>
    </message>
    <message>
        <source>「1」の場合</source>
        <translation>&quot;1&quot;:</translation>
    </message>
    <message>
        <source>送り・戻し時「1」の場合のサウンド</source>
        <translation>Data forward/back sound for &quot;1&quot;</translation>
    </message>
    <message>
        <source>送り・戻し時「1」の場合のサウンドを選択</source>
        <translation>Choose the data forward/back sound for &quot;1&quot;</translation>
    </message>
    <message>
        <source>「2」の場合</source>
        <translation>&quot;2&quot;:</translation>
    </message>
    <message>
        <source>送り・戻し時「2」の場合のサウンド</source>
        <translation>Data forward/back sound for &quot;2&quot;</translation>
    </message>
    <message>
        <source>送り・戻し時「2」の場合のサウンドを選択</source>
        <translation>Choose the data forward/back sound for &quot;2&quot;</translation>
    </message>
    <message>
        <source>「3」の場合</source>
        <translation>&quot;3&quot;:</translation>
    </message>
    <message>
        <source>送り・戻し時「3」の場合のサウンド</source>
        <translation>Data forward/back sound for &quot;3&quot;</translation>
    </message>
    <message>
        <source>送り・戻し時「3」の場合のサウンドを選択</source>
        <translation>Choose the data forward/back sound for &quot;3&quot;</translation>
    </message>
    <message>
        <source>放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。</source>
        <translation>Sound before announcements: * no effect unless speech announcements are available.</translation>
    </message>
    <message>
        <source>同期再生(サウンドが完全に再生された後で放送開始)</source>
        <translation>Synchronous (announces after the sound ends)</translation>
    </message>
    <message>
        <source>非同期再生(サウンドを再生しながら放送開始)</source>
        <translation>Asynchronous (announces while the sound plays)</translation>
    </message>
    <message>
        <source>放送前に常に鳴らすサウンド</source>
        <translation>Sound always played before announcements</translation>
    </message>
    <message>
        <source>放送前に常に鳴らすサウンドを選択</source>
        <translation>Choose the sound always played before announcements</translation>
    </message>
    <message>
        <source>放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1～3以外の場合はサウンドは鳴りません）</source>
        <translation>Play the sound below by the flag in the announcement data (*.Tp.csv) (no sound when the flag is not 1 to 3)</translation>
    </message>
    <message>
        <source>放送前「1」の場合のサウンド</source>
        <translation>Sound before announcements for &quot;1&quot;</translation>
    </message>
    <message>
        <source>放送前「1」の場合のサウンドを選択</source>
        <translation>Choose the sound before announcements for &quot;1&quot;</translation>
    </message>
    <message>
        <source>放送前「2」の場合のサウンド</source>
        <translation>Sound before announcements for &quot;2&quot;</translation>
    </message>
    <message>
        <source>放送前「2」の場合のサウンドを選択</source>
        <translation>Choose the sound before announcements for &quot;2&quot;</translation>
    </message>
    <message>
        <source>放送前「3」の場合のサウンド</source>
        <translation>Sound before announcements for &quot;3&quot;</translation>
    </message>
    <message>
        <source>放送前「3」の場合のサウンドを選択</source>
        <translation>Choose the sound before announcements for &quot;3&quot;</translation>
    </message>
    <message>
        <source>「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご了承ください。</source>
        <translation>While a sound before an announcement plays, the stop name may stop scrolling.</translation>
    </message>
    <message>
        <source>整理券プレビュー機能を使用する</source>
        <translation>Use the ticket preview</translation>
    </message>
    <message>
        <source>整理券プラグイン設定</source>
        <translation>Ticket plug-in</translation>
    </message>
    <message>
        <source>整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）：</source>
        <translation>Ticket plug-in (leave it empty without the ticket preview):</translation>
    </message>
    <message>
        <source>整理券プラグイン</source>
        <translation>Ticket plug-in</translation>
    </message>
    <message>
        <source>整理券プラグインを選択</source>
        <translation>Choose the ticket plug-in</translation>
    </message>
    <message>
        <source>上記プラグインのプロパティ：</source>
        <translation>Properties of the plug-in above:</translation>
    </message>
    <message>
        <source>プラグインのプロパティ</source>
        <translation>Plug-in properties</translation>
    </message>
    <message>
        <source>上記プラグインの特記事項：</source>
        <translation>Notes of the plug-in above:</translation>
    </message>
    <message>
        <source>プラグインの特記事項</source>
        <translation>Plug-in notes</translation>
    </message>
    <message>
        <source>日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）</source>
        <translation>Date (used when the ticket plug-in prints the date)</translation>
    </message>
    <message>
        <source>システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）</source>
        <translation>System date (updated at every ticket print, default)</translation>
    </message>
    <message>
        <source>システムの日付を使用（系統設定した時点の日付を保持）</source>
        <translation>System date (kept from when the route was set)</translation>
    </message>
    <message>
        <source>系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日付変更を行いません。</source>
        <translation>The date of setting the route is kept: the ticket&apos;s date does not change until the next route is set, even past midnight.</translation>
    </message>
    <message>
        <source>右記の日付に固定</source>
        <translation>Fix the date:</translation>
    </message>
    <message>
        <source>固定する日付</source>
        <translation>Fixed date</translation>
    </message>
    <message>
        <source>日付選択...</source>
        <translation>Date...</translation>
    </message>
    <message>
        <source>ゴシック体</source>
        <translation>Gothic</translation>
    </message>
    <message>
        <source>明朝体</source>
        <translation>Mincho</translation>
    </message>
    <message>
        <source>漢字はゴシック、それ以外は明朝</source>
        <translation>Kanji in Gothic, the rest in Mincho</translation>
    </message>
    <message>
        <source>漢字は明朝、それ以外はゴシック</source>
        <translation>Kanji in Mincho, the rest in Gothic</translation>
    </message>
    <message>
        <source>英数字はゴシック、それ以外は明朝</source>
        <translation>Letters and digits in Gothic, the rest in Mincho</translation>
    </message>
    <message>
        <source>ドット書体 18 ドット（ゴシック）</source>
        <translation>Dot font 18 dots (Gothic)</translation>
    </message>
    <message>
        <source>ドット書体 18 ドット（明朝）</source>
        <translation>Dot font 18 dots (Mincho)</translation>
    </message>
    <message>
        <source>ドット書体 16 ドット（ゴシック）</source>
        <translation>Dot font 16 dots (Gothic)</translation>
    </message>
    <message>
        <source>ドット書体 16 ドット（明朝）</source>
        <translation>Dot font 16 dots (Mincho)</translation>
    </message>
    <message>
        <source>すべてゴシック体</source>
        <translation>All Gothic</translation>
    </message>
    <message>
        <source>「は」だけ明朝体</source>
        <translation>Only &quot;wa&quot; in Mincho</translation>
    </message>
    <message>
        <source>すべて明朝体</source>
        <translation>All Mincho</translation>
    </message>
    <message>
        <source>「は」だけゴシック体</source>
        <translation>Only &quot;wa&quot; in Gothic</translation>
    </message>
    <message>
        <source>「次は」表示なし</source>
        <translation>No &quot;Tsugi wa&quot; prefix</translation>
    </message>
    <message>
        <source>「次は」を表示（「は」が小さい）</source>
        <translation>&quot;Tsugi wa&quot; prefix (small &quot;wa&quot;)</translation>
    </message>
    <message>
        <source>「次は」を表示（同じ大きさ）</source>
        <translation>&quot;Tsugi wa&quot; prefix (same size)</translation>
    </message>
</context>
<context>
    <name>frmReplay</name>
    <message>
        <source>%1時間%2分%3秒</source>
        <translation>%1 h %2 min %3 s</translation>
    </message>
    <message>
        <source>%1分%2秒</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>停止中</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>運行中</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>放送の終わりを待っています</source>
        <translation>Waiting for the announcement to end</translation>
    </message>
    <message>
        <source>一時停止中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>終点に着きました</source>
        <translation>Arrived at the terminus</translation>
    </message>
    <message>
        <source>自動運行</source>
        <translation>Auto run</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>運行時刻</source>
        <translation>Trip time</translation>
    </message>
    <message>
        <source>次の停留所</source>
        <translation>Next stop</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>開始停留所</source>
        <translation>Start stop</translation>
    </message>
    <message>
        <source>発車前</source>
        <translation>Lead</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>%1 %2 着</source>
        <translation>%1 at %2</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>実時間で最短 %1 (運行 %2)。放送が停留所の間より長いと、バスも運行時刻も放送の終わりを待つので、その分長くかかります。</source>
        <translation>At least %1 of real time (trip %2). When an announcement is longer than the way between stops, the bus and the trip time wait for it to end, so it takes longer.</translation>
    </message>
    <message>
        <source>時刻表どおり</source>
        <translation>By the timetable</translation>
    </message>
    <message>
        <source>運行情報に追従</source>
        <translation>Follow the live position</translation>
    </message>
    <message>
        <source>https://… または記録したファイル・フォルダ</source>
        <translation>https://… or a recorded file or folder</translation>
    </message>
    <message>
        <source> 秒ごと</source>
        <translation> s apart</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>運転方式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>記録したフォルダ...</source>
        <translation>Recorded folder...</translation>
    </message>
    <message>
        <source>記録したファイル...</source>
        <translation>Recorded file...</translation>
    </message>
    <message>
        <source>取得先</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>取得間隔</source>
        <translation>Fetch every</translation>
    </message>
    <message>
        <source>車両</source>
        <translation>Bus</translation>
    </message>
    <message>
        <source>位置情報</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>遅れ</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>受信状態</source>
        <translation>Feed</translation>
    </message>
    <message>
        <source>記録したフォルダ</source>
        <translation>Recorded folder</translation>
    </message>
    <message>
        <source>記録したファイル</source>
        <translation>Recorded file</translation>
    </message>
    <message>
        <source>位置情報: %1 秒前</source>
        <translation>Position: %1 s ago</translation>
    </message>
    <message>
        <source>位置情報: %1 分前</source>
        <translation>Position: %1 min ago</translation>
    </message>
    <message>
        <source> (古い)</source>
        <translation> (old)</translation>
    </message>
    <message>
        <source>%1 分遅れ</source>
        <translation>%1 min late</translation>
    </message>
    <message>
        <source>%1 分早着</source>
        <translation>%1 min early</translation>
    </message>
    <message>
        <source>定刻</source>
        <translation>On time</translation>
    </message>
    <message>
        <source>受信していません</source>
        <translation>Not receiving</translation>
    </message>
    <message>
        <source>取得先を開いています…</source>
        <translation>Opening the source…</translation>
    </message>
    <message>
        <source>最初の運行情報を待っています</source>
        <translation>Waiting for the first position</translation>
    </message>
    <message>
        <source>受信中</source>
        <translation>Receiving</translation>
    </message>
    <message>
        <source>受信できません: %1</source>
        <translation>Cannot receive: %1</translation>
    </message>
    <message>
        <source>記録の最後まで再生しました</source>
        <translation>Played to the end of the recording</translation>
    </message>
    <message>
        <source>位置情報: 追従する車両がまだ見つかりません</source>
        <translation>Position: no bus to follow found yet</translation>
    </message>
    <message>
        <source>位置情報: ―</source>
        <translation>Position: ―</translation>
    </message>
    <message>
        <source>  便 %1</source>
        <translation>  trip %1</translation>
    </message>
    <message>
        <source>  追従中</source>
        <translation>  followed</translation>
    </message>
    <message>
        <source>  通過済み</source>
        <translation>  passed</translation>
    </message>
    <message>
        <source>  %1 着予定</source>
        <translation>  due %1</translation>
    </message>
    <message>
        <source>%1 (運行情報にありません)</source>
        <translation>%1 (not in the feed)</translation>
    </message>
    <message>
        <source>運行情報を開いています…</source>
        <translation>Opening the live feed…</translation>
    </message>
    <message>
        <source>ファイルがありません。</source>
        <translation>No such file.</translation>
    </message>
    <message>
        <source>読めるファイルではありません (フォルダ、FIFO、デバイスなど)。</source>
        <translation>Not a file that can be read (a folder, a FIFO, a device or the like).</translation>
    </message>
    <message>
        <source>ファイルを読めません (%1)。</source>
        <translation>The file cannot be read (%1).</translation>
    </message>
    <message>
        <source>%1 バイトあり、運行情報の上限 %2 バイトを超えています。</source>
        <translation>%1 bytes, more than the %2 a feed may have.</translation>
    </message>
    <message>
        <source>GTFS-Realtime の FeedMessage ではありません (protocol buffers の形でないか、途中で切れています)。</source>
        <translation>Not a GTFS-Realtime FeedMessage (not in protocol buffers form, or cut short).</translation>
    </message>
    <message>
        <source>GTFS-Realtime の FeedMessage ではありません (版を示すヘッダがありません)。</source>
        <translation>Not a GTFS-Realtime FeedMessage (no header with a version).</translation>
    </message>
    <message>
        <source>エンティティが %1 を超えています。</source>
        <translation>More than %1 entities.</translation>
    </message>
    <message>
        <source>停留所の時刻の更新が %1 を超える便があります。</source>
        <translation>A trip has more than %1 stop time updates.</translation>
    </message>
    <message>
        <source>フォルダがありません。</source>
        <translation>No such folder.</translation>
    </message>
    <message>
        <source>フォルダを読めません。</source>
        <translation>The folder cannot be read.</translation>
    </message>
    <message>
        <source>フォルダに GTFS-Realtime の運行情報がありません。</source>
        <translation>No GTFS-Realtime snapshot in the folder.</translation>
    </message>
    <message>
        <source>フォルダに GTFS-Realtime の運行情報がありません (読めないファイル %1 個を除きました)。</source>
        <translation>No GTFS-Realtime snapshot in the folder (%1 files that do not read were left out).</translation>
    </message>
    <message>
        <source>取得先の URL が正しくありません (http:// か https:// で始まり、ホスト名のあるものが必要です)。</source>
        <translation>The feed&apos;s URL is not valid (it must start with http:// or https:// and name a host).</translation>
    </message>
    <message>
        <source>接続を拒否されました (取得先でサーバーが動いていません)。</source>
        <translation>The connection was refused (no server runs at the feed&apos;s address).</translation>
    </message>
    <message>
        <source>取得先のホストが見つかりません。</source>
        <translation>The feed&apos;s host is not found.</translation>
    </message>
    <message>
        <source>通信できません (%1)。</source>
        <translation>No connection (%1).</translation>
    </message>
    <message>
        <source>%1 ミリ秒のうちに応答が届き終わりませんでした。</source>
        <translation>No whole answer within %1 ms.</translation>
    </message>
    <message>
        <source>サーバーがエラー HTTP %1 を返しました。</source>
        <translation>The server answered with the error HTTP %1.</translation>
    </message>
    <message>
        <source>サーバーがエラー HTTP %1 (%2) を返しました。</source>
        <translation>The server answered with the error HTTP %1 (%2).</translation>
    </message>
    <message>
        <source>別の方式 (%1:) への転送は受け付けません。</source>
        <translation>A redirect to another scheme (%1:) is refused.</translation>
    </message>
    <message>
        <source>HTTP %1 の転送先をたどれませんでした。</source>
        <translation>HTTP %1: the redirect could not be followed.</translation>
    </message>
    <message>
        <source>HTTP %1 は運行情報の応答ではありません。</source>
        <translation>HTTP %1 is not a feed&apos;s answer.</translation>
    </message>
    <message>
        <source>応答は %1 バイトあると示していて、運行情報の上限 %2 バイトを超えています。</source>
        <translation>The answer declares %1 bytes, more than the %2 a feed may have.</translation>
    </message>
    <message>
        <source>応答が運行情報の上限 %1 バイトを超えました。</source>
        <translation>The answer was more than the %1 bytes a feed may have.</translation>
    </message>
    <message>
        <source>系統が設定されていません: 系統を入力して、リセットを押して下さい。</source>
        <translation>No route is set: key a route and press Reset.</translation>
    </message>
    <message>
        <source>系統%1には便の照合ファイルがないので、運行情報に追従できません: ファイル %2 がありません (fareboard-data gtfs --trip で作れます)。</source>
        <translation>Route %1 has no trip file to follow a bus by: there is no file %2 (fareboard-data gtfs --trip writes it).</translation>
    </message>
    <message>
        <source>%1: 便の照合ファイルを読めません (%2)。</source>
        <translation>%1: the trip file cannot be read (%2).</translation>
    </message>
    <message>
        <source>%1: 便の照合ファイルが %2 バイトを超えています。</source>
        <translation>%1: the trip file is larger than %2 bytes.</translation>
    </message>
    <message>
        <source>%1: 便の照合ファイルの %2 行目の %3 番目の値が正しくありません。</source>
        <translation>%1: value %3 on line %2 of the trip file is not valid.</translation>
    </message>
    <message>
        <source>%1: 便の照合ファイルの %2 行目が正しくありません。</source>
        <translation>%1: line %2 of the trip file is not valid.</translation>
    </message>
    <message>
        <source>%1: 停留所が%2ありますが、系統%3の停留所は%4です。</source>
        <translation>%1: it has %2 stops, but route %3 has %4.</translation>
    </message>
    <message>
        <source>運行情報の取得先を入力してください</source>
        <translation>Enter where the live positions come from</translation>
    </message>
</context>
<context>
    <name>mdl257_000</name>
    <message>
        <source>オブジェクト変数または With ブロック変数が設定されていません。</source>
        <translation>Object variable or With block variable not set.</translation>
    </message>
    <message>
        <source>エラーです！</source>
        <translation>An error occurred!</translation>
    </message>
    <message>
        <source>コード：</source>
        <translation>Code: </translation>
    </message>
    <message>
        <source>内容：</source>
        <translation>Description: </translation>
    </message>
    <message>
        <source>モジュール：IniIO-SeirikenNumSet( )</source>
        <translation>Module: IniIO-SeirikenNumSet( )</translation>
    </message>
    <message>
        <source>エラー！</source>
        <translation>Error!</translation>
    </message>
</context>
<context>
    <name>mdlK_Tape</name>
    <message>
        <source>音声の調節</source>
        <translation>Adjust the voice</translation>
    </message>
</context>
</TS>
