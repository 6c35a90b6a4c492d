package com.example.app.ui

import androidx.compose.material3.Text
import androidx.compose.runtime.Composable
import com.example.app.R as AppR

// Line endings are CRLF here, and the file ends without a line break.
@Composable
fun SettingsScreen() {
    Text("Settings") // the title
    Text("""Line one
Line two""")
}