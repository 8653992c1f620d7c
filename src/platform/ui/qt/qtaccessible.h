#pragma once

// Makes Qt present the form's window as a frame, the paint box as an image and the form's
// announcer as a notification. Qt presents a plain widget as a filler, which a screen reader
// passes over. Their names and descriptions are the widgets' accessible texts, which the form's
// peer sets from the controls.
void InstallAccessibleFactory();
