<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AnalogSettingsProgram</name>
    <message>
        <source>Shows how to set up an NVA-1616 analog input card, lists the installed cards and calibrates the card&apos;s A/D converter.</source>
        <translation>Zeigt, wie eine Analog-Eingangskarte NVA-1616 eingerichtet wird, listet die eingebauten Karten auf und kalibriert den A/D-Wandler der Karte.</translation>
    </message>
</context>
<context>
    <name>AnalogText</name>
    <message>
        <source>%1#%2 at %3h, bus %4, slot %5%6</source>
        <translation>%1#%2 bei %3h, Bus %4, Platz %5%6</translation>
    </message>
    <message>
        <source> (simulated)</source>
        <translation> (simuliert)</translation>
    </message>
    <message>
        <source>-10 V to +10 V</source>
        <translation>-10 V bis +10 V</translation>
    </message>
    <message>
        <source>-5 V to +5 V</source>
        <translation>-5 V bis +5 V</translation>
    </message>
    <message>
        <source>0 to 10 V</source>
        <translation>0 bis 10 V</translation>
    </message>
    <message>
        <source>0 to 5 V</source>
        <translation>0 bis 5 V</translation>
    </message>
    <message>
        <source>no reading</source>
        <translation>kein Messwert</translation>
    </message>
</context>
<context>
    <name>CalibrationMonitor</name>
    <message>
        <source>Channel statistics since Start</source>
        <translation>Statistik der Kanäle seit Start</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Min. (V)</source>
        <translation>Min. (V)</translation>
    </message>
    <message>
        <source>Max. (V)</source>
        <translation>Max. (V)</translation>
    </message>
    <message>
        <source>Mean (V)</source>
        <translation>Mittel (V)</translation>
    </message>
    <message>
        <source>Noise (V)</source>
        <translation>Rauschen (V)</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanal %1</translation>
    </message>
</context>
<context>
    <name>CalibrationRecord</name>
    <message>
        <source>%1 calibration %2.csv</source>
        <translation>%1 Kalibrierung %2.csv</translation>
    </message>
</context>
<context>
    <name>StripChart</name>
    <message>
        <source>Readings of the last minute</source>
        <translation>Messwerte der letzten Minute</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>TAnalogForm</name>
    <message>
        <source>Channel readings</source>
        <translation>Messwerte der Kanäle</translation>
    </message>
    <message>
        <source>No card found</source>
        <translation>Keine Karte gefunden</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>NVA-1616 Setup</source>
        <translation>Einrichtung der NVA-1616</translation>
    </message>
    <message>
        <source>&amp;Input Range Jumpers</source>
        <translation>&amp;Jumper für den Eingangsbereich</translation>
    </message>
    <message>
        <source>&amp;Base Address Switch</source>
        <translation>&amp;Basisadressschalter</translation>
    </message>
    <message>
        <source>&amp;Signal Connector</source>
        <translation>&amp;Signalanschluss</translation>
    </message>
    <message>
        <source>&amp;A/D Calibration</source>
        <translation>&amp;A/D-Kalibrierung</translation>
    </message>
    <message>
        <source>JP1 (span) and JP2 (polarity) together set the input range of all 16 channels:</source>
        <translation>JP1 (Spanne) und JP2 (Polarität) stellen zusammen den Eingangsbereich aller 16 Kanäle ein:</translation>
    </message>
    <message>
        <source>±10 V: JP1 on 10V, JP2 on BIP (factory setting)</source>
        <translation>±10 V: JP1 auf 10V, JP2 auf BIP (Werkseinstellung)</translation>
    </message>
    <message>
        <source>±5 V: JP1 on 5V, JP2 on BIP</source>
        <translation>±5 V: JP1 auf 5V, JP2 auf BIP</translation>
    </message>
    <message>
        <source>0 to 10 V: JP1 on 10V, JP2 on UNI</source>
        <translation>0 bis 10 V: JP1 auf 10V, JP2 auf UNI</translation>
    </message>
    <message>
        <source>0 to 5 V: JP1 on 5V, JP2 on UNI</source>
        <translation>0 bis 5 V: JP1 auf 5V, JP2 auf UNI</translation>
    </message>
    <message>
        <source>Choose the smallest range that holds your largest signal: the 12-bit converter divides the range into 4096 steps, so one step is 4.88 mV at ±10 V and 1.22 mV at 0 to 5 V.</source>
        <translation>Wählen Sie den kleinsten Bereich, der Ihr größtes Signal noch fasst: Der 12-Bit-Wandler teilt den Bereich in 4096 Stufen, eine Stufe ist also 4,88 mV bei ±10 V und 1,22 mV bei 0 bis 5 V.</translation>
    </message>
    <message>
        <source>Switch the computer off before you move a shunt, and calibrate the card again after changing the range.</source>
        <translation>Schalten Sie den Computer aus, bevor Sie eine Steckbrücke umsetzen, und kalibrieren Sie die Karte nach einem Wechsel des Bereichs neu.</translation>
    </message>
    <message>
        <source>SW1 sets the card&apos;s base address in I/O space. The card takes 64 (40 hex) addresses from its base, and the base is a multiple of 100 hex.</source>
        <translation>SW1 stellt die Basisadresse der Karte im E/A-Bereich ein. Die Karte belegt ab ihrer Basis 64 (40 hex) Adressen, und die Basis ist ein Vielfaches von 100 hex.</translation>
    </message>
    <message>
        <source>Switches 1 to 8 stand for address lines A8 to A15: a switch set ON makes its line 0, a switch set OFF makes it 1.</source>
        <translation>Die Schalter 1 bis 8 stehen für die Adressleitungen A8 bis A15: Ein Schalter auf ON setzt seine Leitung auf 0, ein Schalter auf OFF auf 1.</translation>
    </message>
    <message>
        <source>Factory setting: D000 hex (switches 5, 7 and 8 OFF, all others ON).</source>
        <translation>Werkseinstellung: D000 hex (Schalter 5, 7 und 8 auf OFF, alle anderen auf ON).</translation>
    </message>
    <message>
        <source>Choose an address that no other card in the computer uses. With several NVA-1616 cards, give each one an address of its own: D000, D100, D200 hex and so on. The installed-cards window (File menu) shows where each card is.</source>
        <translation>Wählen Sie eine Adresse, die keine andere Karte im Computer belegt. Geben Sie bei mehreren NVA-1616-Karten jeder eine eigene Adresse: D000, D100, D200 hex und so weiter. Das Fenster der eingebauten Karten (Menü Datei) zeigt, wo jede Karte liegt.</translation>
    </message>
    <message>
        <source>P1 is the 37-pin D-sub socket on the card&apos;s bracket. It carries the 16 single-ended analog inputs, each measured against analog ground (AGND).</source>
        <translation>P1 ist die 37-polige D-Sub-Buchse am Slotblech der Karte. Sie führt die 16 massebezogenen Analogeingänge, jeder gegen Analogmasse (AGND) gemessen.</translation>
    </message>
    <message>
        <source>Pins 3 to 10: channels 0 to 7. Pins 22 to 29: channels 8 to 15. Pins 1, 2, 11 to 13, 20, 21, 30 and 31: AGND. The other pins are not connected.</source>
        <translation>Pins 3 bis 10: Kanäle 0 bis 7. Pins 22 bis 29: Kanäle 8 bis 15. Pins 1, 2, 11 bis 13, 20, 21, 30 und 31: AGND. Die übrigen Pins sind nicht belegt.</translation>
    </message>
    <message>
        <source>Use shielded cable and connect the shield to AGND at the card only. Keep every input within ±10 V of AGND; inputs up to ±35 V are clamped and do not harm the card, but read as full scale.</source>
        <translation>Verwenden Sie geschirmtes Kabel und legen Sie den Schirm nur an der Karte auf AGND. Halten Sie jeden Eingang innerhalb von ±10 V gegenüber AGND; Eingänge bis ±35 V werden begrenzt und schaden der Karte nicht, werden aber als Vollausschlag gelesen.</translation>
    </message>
    <message>
        <source>For the complete pin list see the manual.</source>
        <translation>Die vollständige Pinbelegung finden Sie im Handbuch.</translation>
    </message>
    <message>
        <source>The card is calibrated at the factory. Calibrate it again once a year, after changing the input range, or when the readings drift.</source>
        <translation>Die Karte wird im Werk kalibriert. Kalibrieren Sie sie einmal im Jahr neu, nach einem Wechsel des Eingangsbereichs oder wenn die Messwerte abdriften.</translation>
    </message>
    <message>
        <source>1. Let the computer run for 15 minutes, so the card reaches its working temperature.</source>
        <translation>1. Lassen Sie den Computer 15 Minuten laufen, damit die Karte ihre Betriebstemperatur erreicht.</translation>
    </message>
    <message>
        <source>2. Choose the card and the input range its jumpers are set to, connect channel 0 to AGND and press Start: the list shows the reading of every channel, ten times a second.</source>
        <translation>2. Wählen Sie die Karte und den Eingangsbereich, auf den ihre Jumper gesetzt sind, verbinden Sie Kanal 0 mit AGND und drücken Sie Start: Die Liste zeigt den Messwert jedes Kanals, zehnmal in der Sekunde.</translation>
    </message>
    <message>
        <source>3. Turn VR1 (ZERO) until channel 0 reads 0 in a 0 to 10 V or 0 to 5 V range, or VR2 (BIP) until it reads 2048 in a ±10 V or ±5 V range.</source>
        <translation>3. Drehen Sie VR1 (ZERO), bis Kanal 0 im Bereich 0 bis 10 V oder 0 bis 5 V den Wert 0 zeigt, oder VR2 (BIP), bis er im Bereich ±10 V oder ±5 V den Wert 2048 zeigt.</translation>
    </message>
    <message>
        <source>4. Apply a precise voltage 1.5 steps below full scale to channel 0 (9.9927 V in the ±10 V range) and turn VR3 (GAIN) until the reading changes between 4094 and 4095.</source>
        <translation>4. Legen Sie an Kanal 0 eine genaue Spannung 1,5 Stufen unter Vollausschlag an (9,9927 V im Bereich ±10 V) und drehen Sie VR3 (GAIN), bis der Messwert zwischen 4094 und 4095 wechselt.</translation>
    </message>
    <message>
        <source>5. Repeat steps 3 and 4 until both readings hold, then press Stop.</source>
        <translation>5. Wiederholen Sie die Schritte 3 und 4, bis beide Messwerte stimmen, und drücken Sie dann Stopp.</translation>
    </message>
    <message>
        <source>C&amp;ard:</source>
        <translation>&amp;Karte:</translation>
    </message>
    <message>
        <source>&amp;Range:</source>
        <translation>&amp;Bereich:</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Press Start to read all 16 channels ten times a second.</source>
        <translation>Drücken Sie Start, um alle 16 Kanäle zehnmal in der Sekunde zu lesen.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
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
        <source>Monday through Friday between 8:30 a.m. and 5:00 p.m. Eastern Time at (555) 010-1616</source>
        <translation>montags bis freitags zwischen 8:30 und 17:00 Uhr (Eastern Time) unter (555) 010-1616</translation>
    </message>
    <message>
        <source>Save Calibration Record</source>
        <translation>Kalibrierprotokoll speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The calibration record has not been saved. Save it before closing?</source>
        <translation>Das Kalibrierprotokoll wurde nicht gespeichert. Vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>The calibration record could not be saved as %1: %2</source>
        <translation>Das Kalibrierprotokoll konnte nicht als %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Save Calibration &amp;Record...</source>
        <translation>&amp;Kalibrierprotokoll speichern...</translation>
    </message>
</context>
</TS>
