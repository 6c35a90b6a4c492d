package com.example.app.ui

import android.content.Context
import android.widget.Toast
import androidx.compose.foundation.layout.Column
import androidx.compose.material3.Button
import androidx.compose.material3.Icon
import androidx.compose.material3.Text
import androidx.compose.runtime.Composable
import androidx.compose.runtime.remember
import androidx.compose.ui.tooling.preview.Preview

@Composable
fun ProfileScreen(context: Context, name: String, count: Int) {
    val greeting = remember { "Hello" }
    Column {
        Text("Profile")
        Text(text = "Hi $name, you have ${count + 1} new messages")
        Text("Done: 100%")
        Text("Now 50% off for $name")
        Text("Tab\tand \"quotes\" and it's \u00e9")
        Text("Topic".uppercase())
        Icon(0, contentDescription = "Close")
        Button(onClick = {
            Toast.makeText(context, "Profile saved", Toast.LENGTH_SHORT).show()
        }) {
            Text("Save")
        }
        Text(greeting)
    }
}

@Preview
@Composable
fun ProfilePreview() {
    Text("Preview only")
}
