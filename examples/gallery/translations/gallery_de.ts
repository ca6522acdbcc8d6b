<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>GalleryWindow</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Accent colour %1</source>
        <translation>Akzentfarbe %1</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Akzent</translation>
    </message>
    <message>
        <source>Dark theme</source>
        <translation>Dunkles Design</translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation>Helles Design</translation>
    </message>
    <message>
        <source>Image viewer</source>
        <translation>Bildbetrachter</translation>
    </message>
    <message>
        <source>Image gallery</source>
        <translation>Bildergalerie</translation>
    </message>
    <message>
        <source>Light box</source>
        <translation>Leuchtkasten</translation>
    </message>
    <message>
        <source>Top navigation</source>
        <translation>Obere Navigation</translation>
    </message>
    <message>
        <source>Audio waveform</source>
        <translation>Audio-Wellenform</translation>
    </message>
    <message>
        <source>Status label</source>
        <translation>Statusanzeige</translation>
    </message>
    <message>
        <source>Splitter</source>
        <translation>Teiler</translation>
    </message>
    <message>
        <source>Tool box</source>
        <translation>Werkzeugkasten</translation>
    </message>
    <message>
        <source>Navigation dialog</source>
        <translation>Navigationsdialog</translation>
    </message>
</context>
</TS>
