package com.example.feature.ui

import androidx.compose.material3.Text
import androidx.compose.runtime.Composable

@Composable
fun FeatureScreen() {
    Text("Feature title")
}
