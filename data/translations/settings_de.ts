<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>SettingsProgram</name>
    <message>
        <source>Shows how to set up an NVD-3072 digital input card: its jumpers, switches and connectors on a photograph of the card.</source>
        <translation>Zeigt, wie eine Digital-Eingangskarte NVD-3072 eingerichtet wird: ihre Jumper, Schalter und Anschlüsse auf einem Foto der Karte.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message>
        <source>&amp;DIO Headers</source>
        <translation>&amp;DIO-Stiftleisten</translation>
    </message>
    <message>
        <source>These three 50 pin headers are used to connect the boards inputs. For more information see the manual</source>
        <translation>An diese drei 50-poligen Stiftleisten werden die Eingänge der Karte angeschlossen. Mehr dazu im Handbuch.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>H&amp;ow to use this program</source>
        <translation>&amp;Anleitung zu diesem Programm</translation>
    </message>
    <message>
        <source>&amp;Technical Support</source>
        <translation>&amp;Technischer Support</translation>
    </message>
    <message>
        <source>Monday through Friday between 8:30 a.m. and 5:00 p.m. Eastern Time at (555) 010-3072</source>
        <translation>montags bis freitags zwischen 8:30 und 17:00 Uhr (Eastern Time) unter (555) 010-3072</translation>
    </message>
</context>
</TS>
