<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CardProgramMaker</name>
    <message>
        <source>The card program&apos;s name must be letters and digits, starting with a capital letter (at most 40), such as MyCardSettings: &quot;%1&quot; is not.</source>
        <translation>Der Name des Kartenprogramms muss aus Buchstaben und Ziffern bestehen und mit einem Großbuchstaben beginnen (höchstens 40), etwa MyCardSettings: &quot;%1&quot; ist es nicht.</translation>
    </message>
    <message>
        <source>Choose the folder to make the card program in.</source>
        <translation>Wählen Sie den Ordner, in dem das Kartenprogramm entstehen soll.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 ist eine Datei, kein Ordner.</translation>
    </message>
    <message>
        <source>%1 is not empty: choose a new folder for the card program.</source>
        <translation>%1 ist nicht leer: Wählen Sie einen neuen Ordner für das Kartenprogramm.</translation>
    </message>
    <message>
        <source>The card-program template (new-card-program.sh) is not installed: install the Settings kit&apos;s development package.</source>
        <translation>Die Vorlage für Kartenprogramme (new-card-program.sh) ist nicht installiert: Installieren Sie das Entwicklungspaket des Settings-Baukastens.</translation>
    </message>
    <message>
        <source>There is no photograph %1.</source>
        <translation>Es gibt kein Foto %1.</translation>
    </message>
    <message>
        <source>A card program is being made already.</source>
        <translation>Es wird bereits ein Kartenprogramm erstellt.</translation>
    </message>
    <message>
        <source>bash could not be started: %1</source>
        <translation>bash konnte nicht gestartet werden: %1</translation>
    </message>
</context>
<context>
    <name>ComponentPalette</name>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>%1 Highlight</source>
        <translation>%1-Markierung</translation>
    </message>
    <message>
        <source>Info Panel</source>
        <translation>Infofeld</translation>
    </message>
    <message>
        <source>Board Image</source>
        <translation>Platinenbild</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Schaltfläche</translation>
    </message>
    <message>
        <source>List Box</source>
        <translation>Listenfeld</translation>
    </message>
    <message>
        <source>Combo Box</source>
        <translation>Kombinationsfeld</translation>
    </message>
    <message>
        <source>Menu Item</source>
        <translation>Menüeintrag</translation>
    </message>
    <message>
        <source>Popup Menu</source>
        <translation>Kontextmenü</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memofeld</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Main Menu</source>
        <translation>Hauptmenü</translation>
    </message>
    <message>
        <source>Setup Supporter</source>
        <translation>Setup-Unterstützer</translation>
    </message>
</context>
<context>
    <name>ComponentTree</name>
    <message>
        <source>Components</source>
        <translation>Komponenten</translation>
    </message>
    <message>
        <source>Hidden in the layout; check to show it on the form while editing</source>
        <translation>Im Layout verborgen; ankreuzen, um es beim Bearbeiten auf dem Formular zu zeigen</translation>
    </message>
    <message>
        <source> (hidden)</source>
        <translation> (verborgen)</translation>
    </message>
    <message>
        <source>Linked highlights: selecting the group selects them all</source>
        <translation>Verknüpfte Markierungen: Wer die Gruppe auswählt, wählt alle aus</translation>
    </message>
    <message>
        <source> (shares %1)</source>
        <translation> (teilt %1)</translation>
    </message>
    <message>
        <source>This group shares its info panel %1 with %2, so the running form shows one of their popups empty. Right-click to give this group its own panel or to clear it.</source>
        <translation>Diese Gruppe teilt ihr Infofeld %1 mit %2, daher zeigt das laufende Formular eines ihrer Popups leer. Rechtsklick, um der Gruppe ein eigenes Infofeld zu geben oder ihres zu entfernen.</translation>
    </message>
    <message>
        <source>&amp;Give This Group Its Own Panel</source>
        <translation>Dieser Gruppe ein &amp;eigenes Infofeld geben</translation>
    </message>
    <message>
        <source>&amp;Clear This Group&apos;s Panel</source>
        <translation>Infofeld dieser Gruppe &amp;entfernen</translation>
    </message>
</context>
<context>
    <name>DesignCommand</name>
    <message>
        <source>Rename %1 to %2</source>
        <translation>%1 in %2 umbenennen</translation>
    </message>
</context>
<context>
    <name>DesignDocument</name>
    <message>
        <source>%1: cannot read the layout: %2</source>
        <translation>%1: Das Layout kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The picture of %1 (%2) cannot be read: %3

It is left empty. Choose a picture for it to repair the layout; until then, saving keeps the reference the layout has.</source>
        <translation>Das Bild von %1 (%2) kann nicht gelesen werden: %3

Es bleibt leer. Wählen Sie ein Bild dafür, um das Layout zu reparieren; bis dahin behält das Speichern den Verweis, den das Layout hat.</translation>
    </message>
    <message>
        <source>%1: cannot write the layout: %2</source>
        <translation>%1: Das Layout kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Set %1.%2</source>
        <translation>%1.%2 setzen</translation>
    </message>
    <message>
        <source>Reset %1.%2</source>
        <translation>%1.%2 zurücksetzen</translation>
    </message>
    <message>
        <source>%1 is not a valid component name.</source>
        <translation>%1 ist kein gültiger Komponentenname.</translation>
    </message>
    <message>
        <source>A component named %1 already exists.</source>
        <translation>Eine Komponente namens %1 gibt es bereits.</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>Give &quot;%1&quot; its own panel</source>
        <translation>„%1“ ein eigenes Infofeld geben</translation>
    </message>
    <message>
        <source>Clear the panel of &quot;%1&quot;</source>
        <translation>Infofeld von „%1“ entfernen</translation>
    </message>
    <message>
        <source>The clipboard holds no components.</source>
        <translation>Die Zwischenablage enthält keine Komponenten.</translation>
    </message>
    <message>
        <source>the clipboard</source>
        <translation>die Zwischenablage</translation>
    </message>
    <message>
        <source>Bring %1 to front</source>
        <translation>%1 in den Vordergrund</translation>
    </message>
    <message>
        <source>Send %1 to back</source>
        <translation>%1 in den Hintergrund</translation>
    </message>
    <message>
        <source>Paste %1</source>
        <translation>%1 einfügen</translation>
    </message>
    <message>
        <source>Set %1 of %2 components</source>
        <translation>%1 von %2 Komponenten setzen</translation>
    </message>
    <message>
        <source>Reset %1 of %2 components</source>
        <translation>%1 von %2 Komponenten zurücksetzen</translation>
    </message>
    <message>
        <source>Delete %1 components</source>
        <translation>%1 Komponenten löschen</translation>
    </message>
    <message>
        <source>Bring %1 components to front</source>
        <translation>%1 Komponenten in den Vordergrund</translation>
    </message>
    <message>
        <source>Send %1 components to back</source>
        <translation>%1 Komponenten in den Hintergrund</translation>
    </message>
    <message>
        <source>Paste %1 components</source>
        <translation>%1 Komponenten einfügen</translation>
    </message>
    <message>
        <source>%1 is a form (%2): a form cannot be pasted onto another form. Copy the components on it instead.</source>
        <translation>%1 ist ein Formular (%2): Ein Formular kann nicht in ein anderes Formular eingefügt werden. Kopieren Sie stattdessen die Komponenten darauf.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>DesignSurface</name>
    <message>
        <source>No layout is open.

Open a card program&apos;s layout with File &gt; Open (Ctrl+O) or File &gt; Open Recent,
or make a new card program with File &gt; New Card Program.</source>
        <translation>Kein Layout ist geöffnet.

Öffnen Sie das Layout eines Kartenprogramms mit Datei &gt; Öffnen (Strg+O) oder Datei &gt; Zuletzt geöffnet
oder erstellen Sie ein neues Kartenprogramm mit Datei &gt; Neues Kartenprogramm.</translation>
    </message>
</context>
<context>
    <name>DesignerWindow</name>
    <message>
        <source>Add %1 Highlight</source>
        <translation>%1-Markierung hinzufügen</translation>
    </message>
    <message>
        <source>Form area</source>
        <translation>Formularbereich</translation>
    </message>
    <message>
        <source>The form stopped running.</source>
        <translation>Das Formular läuft nicht mehr.</translation>
    </message>
    <message>
        <source>Components</source>
        <translation>Komponenten</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Filter properties</source>
        <translation>Eigenschaften filtern</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Give the current property its default value</source>
        <translation>Der aktuellen Eigenschaft ihren Standardwert geben</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Undo history</source>
        <translation>Rückgängig-Verlauf</translation>
    </message>
    <message>
        <source>&lt;opened&gt;</source>
        <translation>&lt;geöffnet&gt;</translation>
    </message>
    <message>
        <source>Undo History</source>
        <translation>Rückgängig-Verlauf</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Card Program...</source>
        <translation>&amp;Neues Kartenprogramm...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Öffnen...</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>D&amp;uplicate</source>
        <translation>&amp;Duplizieren</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles aus&amp;wählen</translation>
    </message>
    <message>
        <source>&amp;Component</source>
        <translation>&amp;Komponente</translation>
    </message>
    <message>
        <source>Add &amp;Linked Highlight</source>
        <translation>&amp;Verknüpfte Markierung hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;Info Panel...</source>
        <translation>&amp;Infofeld hinzufügen...</translation>
    </message>
    <message>
        <source>Show &amp;While Editing</source>
        <translation>Beim &amp;Bearbeiten zeigen</translation>
    </message>
    <message>
        <source>&amp;Arrange</source>
        <translation>A&amp;nordnen</translation>
    </message>
    <message>
        <source>Bring to &amp;Front</source>
        <translation>In den &amp;Vordergrund</translation>
    </message>
    <message>
        <source>Send to &amp;Back</source>
        <translation>In den &amp;Hintergrund</translation>
    </message>
    <message>
        <source>Align &amp;Left Edges</source>
        <translation>&amp;Linke Kanten ausrichten</translation>
    </message>
    <message>
        <source>Align &amp;Right Edges</source>
        <translation>&amp;Rechte Kanten ausrichten</translation>
    </message>
    <message>
        <source>Align &amp;Top Edges</source>
        <translation>&amp;Obere Kanten ausrichten</translation>
    </message>
    <message>
        <source>Align B&amp;ottom Edges</source>
        <translation>&amp;Untere Kanten ausrichten</translation>
    </message>
    <message>
        <source>Same &amp;Width</source>
        <translation>Gleiche &amp;Breite</translation>
    </message>
    <message>
        <source>Same &amp;Height</source>
        <translation>Gleiche &amp;Höhe</translation>
    </message>
    <message>
        <source>Same &amp;Size</source>
        <translation>Gleiche &amp;Größe</translation>
    </message>
    <message>
        <source>F&amp;orm</source>
        <translation>&amp;Formular</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Form</source>
        <translation>&amp;Formular</translation>
    </message>
    <message>
        <source>&amp;Components</source>
        <translation>&amp;Komponenten</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>Setup Designer</source>
        <translation>Setup Designer</translation>
    </message>
    <message>
        <source>%1[*] - Setup Designer</source>
        <translation>%1[*] - Setup Designer</translation>
    </message>
    <message>
        <source>Zoom %1 %</source>
        <translation>Zoom %1 %</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>(none yet)</source>
        <translation>(noch keine)</translation>
    </message>
    <message>
        <source>Save the changes to %1, the layout of %2?</source>
        <translation>Die Änderungen an %1, dem Layout von %2, speichern?</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>%1 geöffnet</translation>
    </message>
    <message>
        <source>The folder %1 already holds a different file named %2. The picture will be stored inside the layout instead of as a file beside it.

Save there all the same?</source>
        <translation>Der Ordner %1 enthält bereits eine andere Datei namens %2. Das Bild wird dann im Layout gespeichert statt als Datei daneben.

Trotzdem dort speichern?</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Open Layout</source>
        <translation>Layout öffnen</translation>
    </message>
    <message>
        <source>Layouts (*.json);;All files (*)</source>
        <translation>Layouts (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save Layout As</source>
        <translation>Layout speichern unter</translation>
    </message>
    <message>
        <source>Layouts (*.json)</source>
        <translation>Layouts (*.json)</translation>
    </message>
    <message>
        <source>The form has no board image to put a highlight on.</source>
        <translation>Das Formular hat kein Platinenbild, auf das eine Markierung kommen könnte.</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>%1 hinzufügen</translation>
    </message>
    <message>
        <source>The designer cannot make a %1.</source>
        <translation>Der Designer kann kein %1 erstellen.</translation>
    </message>
    <message>
        <source>Select the menu, or the menu entry, that the new entry goes into.</source>
        <translation>Wählen Sie das Menü oder den Menüeintrag, in den der neue Eintrag kommt.</translation>
    </message>
    <message>
        <source>Add Info Panel</source>
        <translation>Infofeld hinzufügen</translation>
    </message>
    <message>
        <source>The text its popup shows:</source>
        <translation>Der Text, den sein Popup zeigt:</translation>
    </message>
    <message>
        <source>Same size</source>
        <translation>Gleiche Größe</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Ausrichten</translation>
    </message>
    <message>
        <source>%1 Here</source>
        <translation>%1 hier</translation>
    </message>
    <message>
        <source>Add &amp;Linked Highlight Here</source>
        <translation>&amp;Verknüpfte Markierung hier hinzufügen</translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>%1 kopiert</translation>
    </message>
    <message>
        <source>Copied %1 components</source>
        <translation>%1 Komponenten kopiert</translation>
    </message>
    <message>
        <source>The card program ended with an error.

%1</source>
        <translation>Das Kartenprogramm endete mit einem Fehler.

%1</translation>
    </message>
    <message>
        <source>Choose &amp;Program...</source>
        <translation>&amp;Programm wählen...</translation>
    </message>
    <message>
        <source>%1 is already running: close it to run it with the edited layout.</source>
        <translation>%1 läuft schon: Schließen Sie es, um es mit dem bearbeiteten Layout zu starten.</translation>
    </message>
    <message>
        <source>Running %1 with the edited layout: its own handlers run.</source>
        <translation>%1 läuft mit dem bearbeiteten Layout: Seine eigenen Ereignisbehandlungen laufen.</translation>
    </message>
    <message>
        <source>Running the form with its own class, %1.</source>
        <translation>Das Formular läuft mit seiner eigenen Klasse, %1.</translation>
    </message>
    <message>
        <source>Running the form as the kit&apos;s form, without %1&apos;s code.</source>
        <translation>Das Formular läuft als Formular des Baukastens, ohne den Code von %1.</translation>
    </message>
    <message>
        <source>The form cannot run: its class %1 has no handler %2, which %3&apos;s %4 names.

%1 runs with its own code, and that code has only the handlers written in it; it refuses a layout that names another, as the program itself does. These events name a handler %1 does not have:

%5

Choose one of %1&apos;s handlers for each in the property editor (its list offers them), or clear the event. A new handler must first be written in the program&apos;s code.</source>
        <translation>Das Formular kann nicht laufen: Seine Klasse %1 hat keine Ereignisbehandlung %2, die %4 von %3 nennt.

%1 läuft mit seinem eigenen Code, und dieser Code hat nur die Ereignisbehandlungen, die in ihm geschrieben sind; ein Layout, das eine andere nennt, weist er zurück, wie es das Programm selbst tut. Diese Ereignisse nennen eine Ereignisbehandlung, die %1 nicht hat:

%5

Wählen Sie im Eigenschafteneditor für jedes eine Ereignisbehandlung von %1 (seine Liste bietet sie an) oder leeren Sie das Ereignis. Eine neue Ereignisbehandlung muss zuerst im Code des Programms geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 is not built into the designer, so the form runs as the kit&apos;s form, without %1&apos;s code. The handlers these events name are not there, and the events do nothing:

%2

To run the program&apos;s own code, build it and choose it with Form &gt; Choose Program.

Run the form all the same?</source>
        <translation>%1 ist nicht in den Designer eingebaut, daher läuft das Formular als Formular des Baukastens, ohne den Code von %1. Die Ereignisbehandlungen, die diese Ereignisse nennen, fehlen dort, und die Ereignisse bewirken nichts:

%2

Um den eigenen Code des Programms auszuführen, erstellen Sie es und wählen Sie es mit Formular &gt; Programm wählen.

Das Formular trotzdem ausführen?</translation>
    </message>
    <message>
        <source>The Card Program That Runs This Layout</source>
        <translation>Das Kartenprogramm, das dieses Layout ausführt</translation>
    </message>
    <message>
        <source>Making the card program %1...</source>
        <translation>Das Kartenprogramm %1 wird erstellt...</translation>
    </message>
    <message>
        <source>The card program was not made.

%1</source>
        <translation>Das Kartenprogramm wurde nicht erstellt.

%1</translation>
    </message>
    <message>
        <source>Card Program Made</source>
        <translation>Kartenprogramm erstellt</translation>
    </message>
    <message>
        <source>The card program&apos;s layout is open. Build the program with the commands below; Form &gt; Run then starts it with the edited layout.</source>
        <translation>Das Layout des Kartenprogramms ist geöffnet. Erstellen Sie das Programm mit den Befehlen unten; Formular &gt; Ausführen startet es dann mit dem bearbeiteten Layout.</translation>
    </message>
    <message>
        <source>%1, as the designer knows it, has no handler for these events:

%2

The program %3 refuses the layout unless it was built with them since.

Run it all the same?</source>
        <translation>%1 hat, wie der Designer es kennt, keine Ereignisbehandlung für diese Ereignisse:

%2

Das Programm %3 weist das Layout zurück, wenn es nicht inzwischen mit ihnen erstellt wurde.

Trotzdem ausführen?</translation>
    </message>
    <message>
        <source>Save the changes to %1, the layout of the program %2 (%3)?</source>
        <translation>Die Änderungen an %1, dem Layout des Programms %2 (%3), speichern?</translation>
    </message>
    <message>
        <source>These pictures could not be written as files beside the layout, so they are stored inside it:

%1</source>
        <translation>Diese Bilder konnten nicht als Dateien neben dem Layout geschrieben werden und werden deshalb im Layout gespeichert:

%1</translation>
    </message>
    <message>
        <source>The form has a main menu already, %1: a form has one menu bar.</source>
        <translation>Das Formular hat schon ein Hauptmenü, %1: Ein Formular hat eine Menüleiste.</translation>
    </message>
</context>
<context>
    <name>FormGlassAccessible</name>
    <message>
        <source>Left %1, Top %2, Width %3, Height %4</source>
        <translation>Links %1, Oben %2, Breite %3, Höhe %4</translation>
    </message>
    <message>
        <source>Select only this component</source>
        <translation>Nur diese Komponente auswählen</translation>
    </message>
    <message>
        <source>Add this component to the selection, or take it out</source>
        <translation>Diese Komponente zur Auswahl hinzufügen oder aus ihr herausnehmen</translation>
    </message>
    <message>
        <source>Form %1</source>
        <translation>Formular %1</translation>
    </message>
    <message>
        <source>No form</source>
        <translation>Kein Formular</translation>
    </message>
</context>
<context>
    <name>FormRunner</name>
    <message>
        <source>The edited layout could not be written for the program: %1</source>
        <translation>Das bearbeitete Layout konnte für das Programm nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>It ended with status %1.</source>
        <translation>Es endete mit dem Status %1.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>%1 (running)</source>
        <translation>%1 (laufend)</translation>
    </message>
</context>
<context>
    <name>NewCardProgramDialog</name>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>New Card Program</source>
        <translation>Neues Kartenprogramm</translation>
    </message>
    <message>
        <source>Photograph</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Program name</source>
        <translation>Programmname</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>&amp;Photograph (JPEG):</source>
        <translation>&amp;Foto (JPEG):</translation>
    </message>
    <message>
        <source>Browse for the photograph</source>
        <translation>Nach dem Foto suchen</translation>
    </message>
    <message>
        <source>Card Photograph</source>
        <translation>Foto der Karte</translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation>JPEG-Bilder (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Program &amp;name:</source>
        <translation>Programm&amp;name:</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <source>Browse for the folder</source>
        <translation>Nach dem Ordner suchen</translation>
    </message>
    <message>
        <source>Folder of the Card Program</source>
        <translation>Ordner des Kartenprogramms</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Choose the card&apos;s photograph, a JPEG file.</source>
        <translation>Wählen Sie das Foto der Karte, eine JPEG-Datei.</translation>
    </message>
</context>
<context>
    <name>PropertyDelegate</name>
    <message>
        <source>%1 is not a handler&apos;s name</source>
        <translation>%1 ist kein Name einer Ereignisbehandlung</translation>
    </message>
    <message>
        <source>expected limits such as {&quot;MinWidth&quot;: 100}, not %1</source>
        <translation>erwartet werden Grenzen wie {&quot;MinWidth&quot;: 100}, nicht %1</translation>
    </message>
</context>
<context>
    <name>PropertyEditor</name>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>&amp;Reset to Default</source>
        <translation>Auf &amp;Standard zurücksetzen</translation>
    </message>
    <message>
        <source>One line of text per line:</source>
        <translation>Eine Textzeile je Zeile:</translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation>JPEG-Bilder (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>%1 of %2 components</source>
        <translation>%1 von %2 Komponenten</translation>
    </message>
</context>
<context>
    <name>PropertyModel</name>
    <message>
        <source>%1 has no handler %2 that this event can call.</source>
        <translation>%1 hat keine Ereignisbehandlung %2, die dieses Ereignis aufrufen kann.</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>False (shown while editing)</source>
        <translation>False (beim Bearbeiten gezeigt)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Differs from the default: the layout stores it</source>
        <translation>Weicht vom Standard ab: Das Layout speichert ihn</translation>
    </message>
    <message>
        <source> (differs among the selected components)</source>
        <translation> (unterscheidet sich zwischen den ausgewählten Komponenten)</translation>
    </message>
    <message>
        <source>The selected components hold different values; a new one is given to all of them.</source>
        <translation>Die ausgewählten Komponenten haben verschiedene Werte; ein neuer Wert gilt für alle.</translation>
    </message>
    <message>
        <source>Press Enter or double-click to change</source>
        <translation>Zum Ändern Eingabetaste drücken oder doppelklicken</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>%1 … (%2 lines)</source>
        <translation>%1 … (%2 Zeilen)</translation>
    </message>
    <message>
        <source>(%1 components)</source>
        <translation>(%1 Komponenten)</translation>
    </message>
</context>
<context>
    <name>SelectionOverlay</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>The form being designed. Arrow keys move the selection, Shift+arrow keys by ten pixels; Ctrl+arrow keys size it, with Shift by ten pixels; Delete removes it.</source>
        <translation>Das Formular im Entwurf. Pfeiltasten verschieben die Auswahl, Umschalt+Pfeiltasten um zehn Pixel; Strg+Pfeiltasten ändern ihre Größe, mit Umschalt um zehn Pixel; Entf entfernt sie.</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe ändern</translation>
    </message>
</context>
</TS>
