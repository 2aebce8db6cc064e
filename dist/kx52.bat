REM 追加寸法線Ｂ kx52 （既存寸法に寸法線を追加）
REM #jww
REM #cd
REM #h0
REM #zz
REM #zw
REM #1ln 既存寸法の寸法補助線を指示してください
REM #2 ２点目の計測点を指示してください
REM #3 寸法線の位置を指示してください
REM #4 寸法値の位置を指示してください
REM #e
@echo off
REM The host waits for this batch file; kx52.exe must run to its end before
REM the batch returns, so it is started directly, never with "start".
"%~dp0kx52.exe"
