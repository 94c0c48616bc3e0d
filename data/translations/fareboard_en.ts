<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja">
<context>
    <name>DataIo</name>
    <message>
        <source>インデックスが有効範囲にありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>型が一致しません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オーバーフローしました。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>バージョン情報</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日付の選択</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DigitDialog</name>
    <message>
        <source>0と空白は表示しない（-1はそのまま表示）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0と空白は「0」と表示する（-1はそのまま表示）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-1は「0」と表示し、0は表示しない</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0、-1、空白はすべて「0」と表示する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 桁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この表示器の桁数：%1 桁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0・-1・空白の表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示を左へずらす桁数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>先頭を0で埋める桁数（0で埋めない）：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FarePanel</name>
    <message>
        <source>ルミナRir4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>予備の整理券番号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券番号 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>予備の運賃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>時計の時</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>時計の分</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停名</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PanelPicture</name>
    <message>
        <source>エラーです。<byte value="xd"/>
<byte value="xd"/>
エラーコード：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;内部的なエラーです。しらさぎ交通へ報告してください。エラー場所：frmCtl.Option4_Click()</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;画像ファイルが見つからないか、指定している場所が不正です。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;デバイスエラーもしくは準備が出来ていません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;指定した画像の内容が不正です。この部分では扱えません。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>ルミナRir4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>エラー Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
内容:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
音声、バックライト、会社と表示倍率のファイル: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Replay</name>
    <message>
        <source>系統が設定されていません: 系統を入力して、リセットを押して下さい。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: 停留所が%2ありますが、系統%3の停留所は%4です。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RouteEntry</name>
    <message>
        <source>指定した系統のデータがありません...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指定した系統はデータの数が0(未登録)の可能性があります...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指定した区間はデータの数よりも多いです...<byte value="xd"/>
  解決法：正しい区間を入力して下さい.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルを読み込めません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルにこれ以上データがありません。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RouteFiles</name>
    <message>
        <source>行き先のないリンク</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FIFO (名前付きパイプ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>デバイス</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ソケット</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルではないもの</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイル %1 がありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 は%2で、読めるファイルではありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>到着 Arrival</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>発車 Departure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停留所がひとつもありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停留所が%1を超えています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最初の停留所に発車時刻がありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最後の停留所に到着時刻がありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>時刻が 00:00:00～99:59:59 の外です。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>時刻がその前の時刻より早くなっています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1行目の%2番目の値 (%3): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1行目: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読み込めません (%1)。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1バイトを超えていて、時刻表としては大きすぎます。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>見出しが &quot;Arrival,Departure&quot; ではありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>値が%1個あります (Arrival,Departure の2個のはずです)。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>時刻 HH:MM:SS ではありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1行目の%2番目の値: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>案内放送は使えません: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1バイトあり、案内放送のファイルの上限 %2バイトを超えています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空のファイルです。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>引用符 &quot; が閉じていません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>引用符 &quot; の使い方が正しくありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>値が%1個あります (文, StepFlag, SoundFlag の3個のはずです)。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-32768～32767 の整数ではありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>案内放送は使えません: %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統%1には時刻表がありません: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>エラー Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
内容:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
この設定ファイルは終了時に </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> として残します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルが見つかりません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルの終わりを超えて入力しようとしました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>書き込みできません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パス名が無効です。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ディスクの空き容量が不足しています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>デバイス I/O エラーです。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プロパティの値が不正です。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オーバーフローしました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>書き込みできません。共有フォルダー (/tmp など) にある他の利用者のリンクはたどりません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設定ファイルは別のプログラムが使用中です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（プロセス %1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>。<byte value="xd"/>
このプログラムは終了時に設定を保存しません。<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemSpeech</name>
    <message>
        <source>標準</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女声 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>女声 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>男声 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>男声 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アナウンサー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>声</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速さ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高さ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音量</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>試聴</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VersionText</name>
    <message>
        <source>機種：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バージョン：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃表示器シミュレーター</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmCtl</name>
    <message>
        <source>集中操作盤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ルミナケーション - 型番:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>エラー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数字キー %1（テンキーの %1 も）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リセット（Enter キー）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データ戻し（Page Up キー）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データ送り（Page Down キー）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>テンキー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統・区間表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統番号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>区間番号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>区間</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リセット</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統・区間リスト</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系&#x3000;統</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統 1桁目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統 2桁目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統 3桁目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統 4桁目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統 5桁目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統と区間の区切り</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>区間 1桁目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>区間 2桁目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>区間 3桁目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データ戻し</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データ送り</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示消去</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音合使用不可</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音声合成放送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>戻し</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送戻し</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送り</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送送り</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>調整</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送調整</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バックライト</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スクロールと深夜料金</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙ速度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙ速度の値</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙ間隔</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙ間隔の値</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>深夜料金</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設定...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券プレビューの開閉</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券プレビュー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券プレビューの画像</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プレビューする整理券</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券プレビューを開きます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ルミナの終了確認</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ルミナを終了しますか？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券プレビューを隠します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自動運行...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音合使用可</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmOption</name>
    <message>
        <source>オプション</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プラグインの指定を解除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「なし」、1,2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「なし」、2,3...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「無券」、1,2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「無券」、2,3...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「券なし」、1,2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「券なし」、2,3...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「券無し」、1,2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「券無し」、2,3...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(無地)、1,2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(無地)、2,3...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> （既定の表示）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveサウンド(*.wav)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIDIサウンド(*.mid)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ビットマップ(*.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIF画像(*.gif)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG画像(*.jpg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>フォルダーを選択してください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>フォルダーを開くファイルマネージャーが見つかりません。
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（フォルダーの指定なし）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パネル画像の選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>サウンドの選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>---&gt; 可能</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>---&gt; 不可</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日付の印字 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>時刻の印字 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統番号の印字 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停名の印字 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バーコード印字 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バーコード本数 ---&gt; %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バーコード系統方式 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>---&gt; 連番式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>---&gt; 系統番号＋往復フラグ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設定可能な系統範囲 ---&gt; 1 ～ %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停留所認識範囲 ---&gt; %1 ～ %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>社名切り替え:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券プラグイン(*.4SP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プラグインの選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プラグインロードエラー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指定したファイルはプラグインでないか、内容が不正です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃データと放送用データ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パネルと整理券番号表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>デジタル部品と情報用数字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停名の設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券プレビュー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃データと&#x3000;放送用データ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>サウンド</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;整理券&#x3000;&#x3000;&#x3000;プレビュー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃データ(*.hy3)のあるフォルダー：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃データのフォルダー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃データのフォルダーを選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上記運賃データの場所をエクスプローラで開く</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送用データ(*****Tp.csv)のあるフォルダー：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送用データのフォルダー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送用データのフォルダーを選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上記放送用データの場所をエクスプローラで開く</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券番号自動表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券番号自動表示機能を使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券番号のバックライトカラー(文字色)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券番号の文字色 OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券番号の文字色 ON1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON2：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券番号の文字色 ON2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券番号表示設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数字が1桁の番号は頭に0を付け足す</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本体パネル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内蔵しているパネルを自動で割り当てる</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>個別に設定する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バックライトOFF時の画像：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内蔵</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ユーザーパネル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バックライトOFF時の画像ファイル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バックライトOFF時の画像を選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON1の画像：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON1の画像ファイル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON1の画像を選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON2の画像：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON2の画像ファイル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON2の画像を選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注意書きの帯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出た部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、余白部分はグレーになりますのでご注意ください。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>デジタル部品の背景色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未発光時の文字色：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>デジタル部品の未発光時の文字色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>発光時の文字色：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>デジタル部品の発光時の文字色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>情報用数字の設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停留所の順番（区間・個数）を、&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;  コマ目に表示する。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停留所の順番を表示するコマ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0から数える</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券番号を、  &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;コマ目に表示する。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券番号を表示するコマ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統番号を、  &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;コマ目に表示する。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統番号を表示するコマ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データの&#x3000;&#x3000;&#x3000;  &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;列目の値を、  &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;コマ目に表示する。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>値を表示するデータの列</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データの値を表示するコマ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、これら情報用数字は運賃の表示よりも優先されます。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>デジタル部品のプレビュー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停名部分の設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停名部分の背景色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字色：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停名部分の文字色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>フォントオプション：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停名部分のフォントオプション</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>太字（表示の不具合はサポート対象外）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「次は」の表示設定(データの最初は「次は」は表示されません)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「次は」表示オプション：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「次は」表示オプション</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「次は」の文字色：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「次は」の文字色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「次は」のフォントオプション</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統設定時のサウンド：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統設定時のサウンド</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統設定時のサウンドを選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リセット時のサウンド：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リセット時のサウンド</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>リセット時のサウンドを選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送り・戻し時のサウンド...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送前のサウンド...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送り・戻し時のサウンド</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>再生方法</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同期再生(サウンドが完全に再生された後で運賃切り替え)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>非同期再生(サウンドを再生しながら運賃切り替え)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>常に右記のサウンドを鳴らす</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送り・戻し時に常に鳴らすサウンド</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送り・戻し時に常に鳴らすサウンドを選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃データの                        &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;列目                     のデータが、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>サウンドを判断するデータの列</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「1」の場合</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送り・戻し時「1」の場合のサウンド</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送り・戻し時「1」の場合のサウンドを選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「2」の場合</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送り・戻し時「2」の場合のサウンド</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送り・戻し時「2」の場合のサウンドを選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「3」の場合</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送り・戻し時「3」の場合のサウンド</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>送り・戻し時「3」の場合のサウンドを選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同期再生(サウンドが完全に再生された後で放送開始)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>非同期再生(サウンドを再生しながら放送開始)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送前に常に鳴らすサウンド</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送前に常に鳴らすサウンドを選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1～3以外の場合はサウンドは鳴りません）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送前「1」の場合のサウンド</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送前「1」の場合のサウンドを選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送前「2」の場合のサウンド</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送前「2」の場合のサウンドを選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送前「3」の場合のサウンド</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送前「3」の場合のサウンドを選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご了承ください。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券プレビュー機能を使用する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券プラグイン設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券プラグイン</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整理券プラグインを選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上記プラグインのプロパティ：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プラグインのプロパティ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上記プラグインの特記事項：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プラグインの特記事項</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>システムの日付を使用（系統設定した時点の日付を保持）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日付変更を行いません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右記の日付に固定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固定する日付</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日付選択...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ゴシック体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>明朝体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>漢字はゴシック、それ以外は明朝</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>漢字は明朝、それ以外はゴシック</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>英数字はゴシック、それ以外は明朝</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ドット書体 18 ドット（ゴシック）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ドット書体 18 ドット（明朝）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ドット書体 16 ドット（ゴシック）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ドット書体 16 ドット（明朝）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>すべてゴシック体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「は」だけ明朝体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>すべて明朝体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「は」だけゴシック体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「次は」表示なし</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「次は」を表示（「は」が小さい）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「次は」を表示（同じ大きさ）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmReplay</name>
    <message>
        <source>%1時間%2分%3秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1分%2秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運行中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放送の終わりを待っています</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一時停止中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>終点に着きました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自動運行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運行時刻</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>次の停留所</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>開始停留所</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>発車前</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>開始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 着</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>再開</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>実時間で最短 %1 (運行 %2)。放送が停留所の間より長いと、バスも運行時刻も放送の終わりを待つので、その分長くかかります。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mdl257_000</name>
    <message>
        <source>オブジェクト変数または With ブロック変数が設定されていません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>エラーです！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コード：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内容：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>モジュール：IniIO-SeirikenNumSet( )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>エラー！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mdlK_Tape</name>
    <message>
        <source>音声の調節</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
